/*
 * Gives a UI tree its root frame and scale, and registers the canvas with the current UiModule
 * while it is enabled. Screen canvases take their size from the window and the reference
 * resolution; world canvases take theirs from a RectTransform and reach the scene through
 * listToWorld.
 */
#include "platform/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_style.h"

namespace ls {

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("renderMode", &Canvas::renderMode, {"screen", "world"});
    r.field("sortOrder", &Canvas::sortOrder);
    r.field("referenceResolution", &Canvas::referenceResolution);
}

void Canvas::awake() {
    Vec2 ref = referenceResolution;
    // Written as a negated test so that NaN, which fails every comparison, is replaced as well.
    if (!(ref.x > 0 && ref.y > 0 && std::isfinite(ref.x) && std::isfinite(ref.y))) {
        Log::error(gameObject().path() +
                   ": Canvas referenceResolution must be two positive numbers; using 1080×1920");
        referenceResolution = {1080, 1920};
    }
}

void Canvas::onEnable() {
    if (auto* ui = UiModule::current()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = UiModule::current()) ui->removeCanvas(*this);
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    return ui_style::fitScale(Input::screenSize(), referenceResolution);
}

UiFrame Canvas::rootFrame() const {
    UiFrame f;
    if (renderMode == CanvasRenderMode::ScreenSpace) {
        Vec2 screen = Input::screenSize();
        float s = scaleFactor();
        f.scale = Vec2(s);
        // Dividing by the scale gives canvas units: at scale 0.5 a 540×960 window is 1080×1920
        // units. The origin stays in pixels.
        f.size = screen / s;
        f.pivot = Vec2(0.5f);
        f.origin = screen * 0.5f;
        return f;
    }
    auto* rt = getComponent<RectTransform>();
    f.size = rt ? rt->sizeDelta : Vec2(100, 100);
    f.pivot = rt ? rt->pivot : Vec2(0.5f);
    // Puts the rectangle's corner at 0,0 of the list: a 100×100 canvas with a centred pivot has
    // its origin at 50,50.
    f.origin = f.pivot * f.size;
    return f;
}

Mat4 Canvas::listToWorld() const {
    UiFrame f = rootFrame();
    // Takes the origin off again, so the pivot lands on the Transform's own position.
    return glm::translate(transform().localToWorld(), Vec3(-f.origin, 0));
}

bool Canvas::isRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>())
            if (c->enabled()) return false;
    return true;
}

LS_COMPONENT_TYPE(Canvas)

} // namespace ls

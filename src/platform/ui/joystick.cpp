/*
 * Turns a drag, the input state's stick or held keys into axes of length 1 at most. While the
 * stick is pressed the pointer methods set axes_; otherwise tick rewrites them. Both ways pass
 * through shaped, and refresh places the handle from the result.
 */
#include "platform/ui/joystick.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace ls {

void Joystick::reflect(Reflector<Joystick>& r) {
    reflectSelectable(r);
    r.field("handle", &Joystick::handle);
    r.field("handleRange", &Joystick::handleRange);
    r.field("deadZone", &Joystick::deadZone);
    r.field("keyboard", &Joystick::keyboard);
}

void Joystick::awake() {
    Selectable::awake();
    if (!handle && transform().childCount() > 0)
        handle = transform().child(0)->gameObject().getComponent<RectTransform>();
    if (!std::isfinite(handleRange) || handleRange < 0) handleRange = 1;
    if (!std::isfinite(deadZone)) deadZone = 0;
}

void Joystick::onDisable() {
    // Ends a drag in progress, so the axes don't stay pushed while disabled.
    pointerCancel();
}

Vec2 Joystick::shaped(Vec2 v) const {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
    float len = glm::length(v);
    // Keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8). Right and up held together
    // give about (0.71, 0.71), no faster than one key.
    if (len > 1) v /= len, len = 1;
    // Nothing is rescaled past the dead zone: at 0.2, a push of 0.19 reads 0 and one of 0.25 stays
    // 0.25.
    if (len < deadZone) return {0, 0};
    return v;
}

void Joystick::setFromPointer(Vec2 at) {
    Rect r = rect();
    float radius = 0.5f * std::min(r.w, r.h);
    if (radius <= 0) return;
    // The shorter side sets the radius: on a 200 by 100 base, 25 to the right of the centre gives
    // x = 0.5.
    axes_ = shaped((at - r.center()) / radius);
}

void Joystick::pointerDown(Vec2 at) {
    Selectable::pointerDown(at);
    setFromPointer(at);
}

void Joystick::pointerDrag(Vec2 at, bool over) {
    Selectable::pointerDrag(at, over);
    if (pressed_) setFromPointer(at); // follows the drag off the base too
}

void Joystick::pointerUp(Vec2 at, bool over) {
    Selectable::pointerUp(at, over);
    axes_ = {0, 0};
}

void Joystick::pointerCancel() {
    Selectable::pointerCancel();
    axes_ = {0, 0};
}

void Joystick::tick() {
    if (pressed_) return;
    Vec2 push{0, 0};
    if (keyboard && isInteractable()) {
        const InputState& in = Input::state();
        push = in.stick;
        // With scriptStick set, in.stick alone counts and the keys are left out.
        if (!in.scriptStick) {
            auto held = [&](const char* a, const char* b) {
                return in.keysHeld.count(a) || in.keysHeld.count(b);
            };
            push.x += (held("right", "d") ? 1.0f : 0.0f) - (held("left", "a") ? 1.0f : 0.0f);
            push.y += (held("up", "w") ? 1.0f : 0.0f) - (held("down", "s") ? 1.0f : 0.0f);
        }
    }
    // Runs with a zero push as well, which brings the axes back once the keys are let go.
    axes_ = shaped(push);
}

void Joystick::refresh() {
    Selectable::refresh();
    if (!handle) return;
    // The handle sits at the axes, in the base's own units.
    Vec2 size = getComponent<RectTransform>() ? getComponent<RectTransform>()->size() : Vec2(0);
    float radius = 0.5f * std::min(size.x, size.y);
    // handleRange scales only the handle's travel, not the axes that are read.
    handle->anchoredPosition = axes_ * radius * handleRange;
}

LS_COMPONENT_TYPE(Joystick)

} // namespace ls

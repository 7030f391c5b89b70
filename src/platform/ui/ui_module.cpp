/*
 * Lays out the registered canvases, sends pointer input to their widgets and draws them. In the Ui
 * phase a walk over each canvas tree collects hit rectangles and widgets, and the gamepad, pointer
 * routing and ticks then use those lists. In the Render phase the same walk runs again with a draw
 * list, so state changed by input shows in that frame. The press and the focused field are held
 * across frames and dropped when the scene unloads.
 */
#include "platform/ui/ui_module.h"

#include "platform/ui/button.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"
#include "platform/render/draw2d.h"
#include "platform/render/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/number_pad.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace ls {
namespace {
UiModule* g_current = nullptr;

// The widget and graphic of a component, if it is one. The walks ask this
// of every component of every canvas twice a frame, so the answer is kept
// per type rather than found again by a cast.
struct UiParts {
    Selectable* widget = nullptr;
    Graphic* graphic = nullptr;
};
// A cached yes leads straight to a static_cast, so classes must not share a TypeInfo. A component
// without one is cast afresh on each call.
UiParts uiPartsOf(Component& c) {
    struct Kinds {
        bool widget, graphic;
    };
    static std::unordered_map<const TypeInfo*, Kinds> known;
    const TypeInfo* type = c.typeInfo();
    if (!type) return {dynamic_cast<Selectable*>(&c), dynamic_cast<Graphic*>(&c)};
    auto it = known.find(type);
    if (it == known.end())
        it = known
                 .emplace(type, Kinds{dynamic_cast<Selectable*>(&c) != nullptr,
                                      dynamic_cast<Graphic*>(&c) != nullptr})
                 .first;
    return {it->second.widget ? static_cast<Selectable*>(&c) : nullptr,
            it->second.graphic ? static_cast<Graphic*>(&c) : nullptr};
}
// Tags the items drawn from `first` on with the element that drew them.
void markOwner(Draw2DList& list, size_t first, GameObject& go) {
    for (size_t i = first; i < list.items.size(); ++i) {
        list.items[i].ownerSlot = go.slot();
        list.items[i].ownerGeneration = go.generation();
    }
}
} // namespace

// One walk over a canvas tree: gathering hits and widgets, or drawing.
struct UiModule::Pass {
    Draw2DList* list = nullptr; // null: layout only
};

UiModule::UiModule() {
    g_current = this;
    NumberPad::reset();
}

UiModule::~UiModule() {
    // A newer module may have taken over already; its registration must survive the end of the
    // older one.
    if (g_current == this) g_current = nullptr;
    NumberPad::reset();
    // Text measuring opened fonts; they go with the run that used them.
    Font::closeAll();
}

UiModule* UiModule::current() {
    return g_current;
}

void UiModule::addCanvas(Canvas& c) {
    for (auto& r : canvases_)
        if (r == &c) return;
    canvases_.push_back(&c);
}

void UiModule::removeCanvas(Canvas& c) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r == &c; });
}

// Has two uses: with `leaving` set, it clears the focus only if that field still holds it, and
// `field` is ignored; otherwise it moves the focus to `field`, which may be null.
void UiModule::setFocus(InputField* field, InputField* leaving) {
    if (leaving) {
        if (focused_ == leaving) focused_.reset();
        return;
    }
    InputField* old = focused_.get();
    // Set before the old field is deactivated, so a call naming the old field as leaving finds the
    // new focus in place and does not clear it.
    focused_ = field;
    if (old && old != field) old->deactivate();
}

std::vector<Canvas*> UiModule::rootCanvases(bool screen) const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get())
            if (c->isActiveAndEnabled() && c->isRoot() &&
                (c->renderMode == CanvasRenderMode::ScreenSpace) == screen)
                out.push_back(c);
    // Canvases with equal sortOrder keep their order of registration, so which one lies on top
    // does not change from frame to frame.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// An object without a RectTransform only shifts and scales: it hands on its parent's size, pivot
// and rotation, so children anchor as if they sat in that parent.
UiFrame UiModule::frameIn(GameObject& obj, const UiFrame& parent) {
    if (auto* rt = obj.getComponent<RectTransform>()) return rt->place(parent);
    Transform& t = obj.transform();
    UiFrame f = parent;
    f.origin = parent.toList(Vec2(t.localPosition()));
    f.scale = parent.scale * Vec2(t.localScale());
    return f;
}

// Goes parent first, since a child's frame needs its parent's. `root` is set only for the canvas
// object itself, whose frame comes from the canvas instead of `parent`. An inactive object ends
// the walk for its whole subtree.
void UiModule::walk(Transform& t, const UiFrame& parent, Pass& pass, Canvas* root) {
    GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    UiFrame f;
    if (root) {
        f = root->rootFrame();
        if (auto* rt = go.getComponent<RectTransform>()) rt->keep(f);
    } else {
        f = frameIn(go, parent);
    }
    for (auto& c : go.components())
        if (auto* s = uiPartsOf(*c).widget; s && s->enabled()) {
            // Must come before the children are placed: a slider, for one, writes anchors here
            // that its fill and handle use further down this walk.
            s->refresh();
            // Gathered in the layout pass only, while the pressed scale applies only when drawing.
            // Hit areas thus keep their full size, and a press near an edge does not slip off the
            // shrinking widget.
            if (!pass.list) widgets_.push_back(s);
            // The pressed look: the widget and its children shrink a little.
            if (pass.list && s->isPressed() && s->pressedScale != 1) f.scale *= s->pressedScale;
        }
    const size_t first = pass.list ? pass.list->items.size() : 0;
    for (auto& c : go.components())
        if (auto* g = uiPartsOf(*c).graphic; g && g->enabled()) {
            if (pass.list)
                g->emit(*pass.list, f);
            else if (g->raycastTarget)
                hits_.push_back({f.rect(), &go});
        }
    // Tagged before the children add their items, so the range holds this object's own graphics
    // only; what emitOver adds after the children is tagged separately below.
    if (pass.list) markOwner(*pass.list, first, go);
    for (Transform* child : t.children())
        walk(*child, f, pass, nullptr);
    if (pass.list) {
        const size_t over = pass.list->items.size();
        for (auto& c : go.components())
            if (auto* s = uiPartsOf(*c).widget; s && s->enabled()) s->emitOver(*pass.list, f);
        markOwner(*pass.list, over, go);
    }
}

void UiModule::layout() {
    hits_.clear();
    widgets_.clear();
    Pass pass;
    for (Canvas* c : rootCanvases(true))
        walk(c->transform(), {}, pass, c);
    // World canvases hold widgets too (their looks follow their state).
    for (Canvas* c : rootCanvases(false)) {
        size_t keep = hits_.size();
        walk(c->transform(), {}, pass, c);
        hits_.resize(keep); // not hit by the screen pointer
    }
}

// Hits were gathered in drawing order, so going backwards meets the topmost first. From the hit
// object the search climbs to the nearest enabled widget, which lets a press on a button's child
// image reach the button, and goes no higher than the first canvas. A widget that is not
// interactable does not block: the search goes on with what lies below it.
Selectable* UiModule::widgetAt(Vec2 screen) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (!it->rect.contains(screen) || !it->obj) continue;
        Selectable* handler = nullptr;
        for (Transform* t = &it->obj->transform(); t && !handler; t = t->parent()) {
            for (auto* s : t->gameObject().getComponents<Selectable>())
                if (s->enabled()) {
                    handler = s;
                    break;
                }
            if (t->gameObject().getComponent<Canvas>()) break;
        }
        if (!handler) return nullptr; // a plain image: blocks what lies below
        if (handler->isInteractable()) return handler;
    }
    return nullptr;
}

// Turns this frame's pointer state into calls on one captured widget, pressed_, which keeps
// receiving the drag even when the pointer leaves it. Needs the hit list of a layout made earlier
// in the frame.
void UiModule::route(InputState& in) {
    if (pressed_ && !pressed_->isInteractable()) {
        pressed_->pointerCancel();
        pressed_.reset();
    }
    const Vec2 at = in.pointerPosition;
    // A pointer the number pad takes ends any press underneath, so that widget gets a cancel and
    // no release.
    if (NumberPad::handlePointer(in)) {
        in.pointerTakenByUi = true;
        if (pressed_) pressed_->pointerCancel();
        pressed_.reset();
        return;
    }
    if (in.pointerDown) {
        Selectable* target = widgetAt(at);
        // A press anywhere but on the focused field closes it, before the new target hears of the
        // press.
        if (focused_ && static_cast<Selectable*>(focused_.get()) != target) focused_->deactivate();
        if (pressed_) pressed_->pointerCancel();
        pressed_ = target;
        if (target) {
            target->pointerDown(at);
            in.pointerTakenByUi = true;
        }
    } else if (pressed_ && in.pointerHeld) {
        pressed_->pointerDrag(at, widgetAt(at) == pressed_.get());
    }
    // Not an else branch: a tap whose down and up fall into the same frame must get both calls.
    if (pressed_ && in.pointerUp) {
        Selectable* w = pressed_.get();
        // Cleared before the call, because the release may run game code; a scene unloading from
        // there then finds no press left to cancel.
        pressed_.reset();
        w->pointerUp(at, widgetAt(at) == w);
    }
}

void UiModule::draw() {
    for (Canvas* c : rootCanvases(false)) {
        Pass pass{&Draw2D::addWorldList(c->listToWorld())};
        walk(c->transform(), {}, pass, c);
    }
    Pass pass{&Draw2D::screen(0)};
    for (Canvas* c : rootCanvases(true))
        walk(c->transform(), {}, pass, c);
    gamepad_.draw(Draw2D::screen(40));
    NumberPad::emit(Draw2D::screen(50), Input::screenSize());
}

void UiModule::run(FramePhase phase) {
    switch (phase) {
    case FramePhase::Ui: {
        InputState& in = Input::state();
        // Comes first because all the steps below read the hits and widgets it collects.
        layout();
        if (!in.screenCovered && gamepad_.wants(in)) {
            // Only buttons that a pointer at their centre would reach count, which leaves out
            // those covered by something else and those on world canvases, whose hits were
            // dropped.
            std::vector<Button*> reachable;
            for (auto& w : widgets_)
                if (auto* b = dynamic_cast<Button*>(w.get()))
                    if (b->isInteractable() && widgetAt(b->rect().center()) == b)
                        reachable.push_back(b);
            gamepad_.update(in, reachable);
        }
        route(in);
        NumberPad::handleKeys(in);
        // Routing may have removed a widget since the layout, hence the check of each reference.
        for (auto& w : widgets_)
            if (Selectable* s = w.get()) s->tick();
        break;
    }
    case FramePhase::Render:
        draw();
        break;
    default:
        break;
    }
}

// The held widget is told of the cancel first, while pressed_ still refers to it.
void UiModule::sceneUnloading() {
    if (pressed_) pressed_->pointerCancel();
    pressed_.reset();
    focused_.reset();
    gamepad_.clear();
    if (NumberPad::visible()) NumberPad::cancel();
}

// Places the chain of parents afresh instead of using the last layout, so it also works before one
// has run. Gives nothing for an object outside the UI or without an enabled canvas above it, and
// for world canvases also when there is no main camera or the point is not in front of it.
std::optional<Vec2> UiModule::screenPointOf(GameObject& obj) {
    if (!obj.getComponent<RectTransform>() && !obj.getComponent<Canvas>()) return std::nullopt;
    // The chain from the root canvas down to the object.
    std::vector<GameObject*> chain;
    Canvas* root = nullptr;
    for (Transform* t = &obj.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        // Later matches overwrite earlier ones, so the outermost enabled canvas wins.
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
    }
    if (!root) return std::nullopt;
    while (!chain.empty() && chain.back() != &root->gameObject())
        chain.pop_back();
    UiFrame f = root->rootFrame();
    // Starts just below the root, whose frame is already known: for button, panel, canvas it
    // places index 1, then 0. If the object is the root itself, the loop does not run.
    for (size_t i = chain.size() - 1; i-- > 0;)
        f = frameIn(*chain[i], f);
    Vec2 centre = f.rect().center();
    if (root->renderMode == CanvasRenderMode::ScreenSpace) return centre;
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 p = cam->worldToScreenPoint(Vec3(root->listToWorld() * Vec4(centre, 0, 1)));
    if (p.z <= 0) return std::nullopt;
    return Vec2(p);
}

} // namespace ls

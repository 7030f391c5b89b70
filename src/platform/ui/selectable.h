// Selectable: the common part of the widgets that take the pointer (Button,
// Slider, InputField, Joystick). The UI module routes the primary pointer to
// the topmost interactable one under it and calls the pointer methods; the
// widget's look (tint, pressed scale) follows its state.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_frame.h"

namespace ls {

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Image> targetGraphic; // tinted by the state; default: the Image on this object
    Color normalColor = Color::white();
    Color pressedColor{0.80f, 0.80f, 0.80f, 1};
    Color disabledColor{0.70f, 0.70f, 0.70f, 0.55f};
    float pressedScale = 1; // the element and its children shrink by this while pressed

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down with the pointer still over it.
    bool isPressed() const { return pressed_ && over_; }
    // The widget's rectangle at the last layout, list pixels.
    Rect rect() const;

    // Called by the UI module. `over`: the pointer is still over this widget.
    virtual void pointerDown(Vec2 at);
    virtual void pointerDrag(Vec2 at, bool over);
    virtual void pointerUp(Vec2 at, bool over);
    // The press ended without a release (widget disabled, scene unloading).
    virtual void pointerCancel();
    // Once per frame in the UI phase, after the pointer was routed.
    virtual void tick() {}
    // Before each layout: pushes state into children (tint, fill, text).
    virtual void refresh();
    // Drawn after the widget's children (a caret over the text).
    virtual void emitOver(Draw2DList&, const UiFrame&) const {}

    void awake() override;

protected:
    template <class T> static void reflectSelectable(Reflector<T>& r) {
        r.field("interactable", static_cast<bool T::*>(&T::interactable));
        r.field("targetGraphic", static_cast<Ref<Image> T::*>(&T::targetGraphic));
        r.field("normalColor", static_cast<Color T::*>(&T::normalColor));
        r.field("pressedColor", static_cast<Color T::*>(&T::pressedColor));
        r.field("disabledColor", static_cast<Color T::*>(&T::disabledColor));
        r.field("pressedScale", static_cast<float T::*>(&T::pressedScale));
    }

    bool pressed_ = false;
    bool over_ = false;
};

} // namespace ls

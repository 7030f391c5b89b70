/*
 * Invokes onClick for a call from code or a pointer release over the pressed button; both pass
 * through click, which checks interactability.
 */
#include "platform/ui/button.h"

namespace ls {

void Button::reflect(Reflector<Button>& r) {
    reflectSelectable(r);
    r.field("onClick", &Button::onClick);
    r.method("click", &Button::click);
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

void Button::pointerUp(Vec2 at, bool over) {
    // Read before the base class handles the release, as that may change pressed_.
    bool wasPressed = pressed_;
    Selectable::pointerUp(at, over);
    if (wasPressed && over) click();
}

LS_COMPONENT_TYPE(Button)

} // namespace ls

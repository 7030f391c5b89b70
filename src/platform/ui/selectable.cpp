/*
 * Keeps the pressed and over flags the pointer methods set and turns them into a tint on each
 * refresh.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ls {

Rect Selectable::rect() const {
    auto* rt = getComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Image>();
}

void Selectable::pointerDown(Vec2) {
    pressed_ = over_ = true;
}

void Selectable::pointerDrag(Vec2, bool over) {
    // pressed_ stays set, so sliding back onto the widget brings its pressed look back.
    over_ = over;
}

void Selectable::pointerUp(Vec2, bool) {
    pressed_ = over_ = false;
}

void Selectable::pointerCancel() {
    pressed_ = over_ = false;
}

void Selectable::refresh() {
    if (!targetGraphic) return;
    // Disabled is tested first and so wins over a press still being held.
    targetGraphic->tint = !isInteractable() ? disabledColor
                          : isPressed()     ? pressedColor
                                            : normalColor;
}

} // namespace ls

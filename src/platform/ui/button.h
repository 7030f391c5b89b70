// Button: clicks when the pointer is released over the same button it was
// pressed on, while interactable. onClick binds in the scene file:
//   "onClick": [{"target": "/Canvas", "component": "UiManager", "method": "btn_retry"}]
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace ls {

class Button final : public Selectable {
    LS_COMPONENT(Button)
public:
    Event onClick;
    static void reflect(Reflector<Button>& r);

    Button() { pressedScale = 0.95f; }

    // A click from code or a bot: ignored unless interactable.
    void click();

    void pointerUp(Vec2 at, bool over) override;
};

} // namespace ls

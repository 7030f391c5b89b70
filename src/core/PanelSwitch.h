// Lets a button show or hide a panel from the level design (a "close" or
// "OK" button on a message panel).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class PanelSwitch : public ls::Behaviour {
    LS_COMPONENT(PanelSwitch)
public:
    ls::Ref<ls::GameObject> panel; // default: this object
    static void reflect(ls::Reflector<PanelSwitch>& r) {
        r.field("panel", &PanelSwitch::panel);
        r.method("Show", &PanelSwitch::Show);
        r.method("Hide", &PanelSwitch::Hide);
    }
    void Show() { target().setActive(true); }
    void Hide() { target().setActive(false); }

private:
    ls::GameObject& target() { return panel ? *panel : gameObject(); }
};

} // namespace game

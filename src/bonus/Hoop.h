// Hoop: the trigger under the rim. Every entry scores a point, bursts the
// effect just in front of the hoop and, a second later, shows the
// level-complete panel.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Hoop : public ls::Behaviour {
    LS_COMPONENT(Hoop)
public:
    ls::Ref<ls::GameObject> effect;        // template of the basket effect
    ls::Ref<ls::GameObject> levelComplete; // the level-complete panel
    static void reflect(ls::Reflector<Hoop>& r);

    void onTriggerEnter(ls::Collider& other) override;
    ls::Routine gameComplete();
};

} // namespace game

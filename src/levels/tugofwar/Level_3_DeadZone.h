// The pit's trigger volume: a contestant of either team that touches it while
// the contest is on falls in.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Level_3_Conroller;

class Level_3_DeadZone : public ls::Behaviour {
    LS_COMPONENT(Level_3_DeadZone)
public:
    ls::Ref<Level_3_Conroller> control_script; // found on start
    static void reflect(ls::Reflector<Level_3_DeadZone>& r);

    void start() override;
    void onTriggerEnter(ls::Collider& other) override;
};

} // namespace game

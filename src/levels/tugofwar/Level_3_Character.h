// A contestant of either team in tug of war: standing (active) until the pit
// takes it; its animator plays "fall" and "happy".
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Level_3_Character : public ls::Behaviour {
    LS_COMPONENT(Level_3_Character)
public:
    bool active = false;
    ls::Ref<ls::Animator> anim; // taken from the same object on start
    static void reflect(ls::Reflector<Level_3_Character>& r);

    void start() override;
    void play(const char* state);
};

} // namespace game

// Boot: jumps straight to the scene after the one the level counter names.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class startmygame : public ls::Behaviour {
    LS_COMPONENT(startmygame)
public:
    static void reflect(ls::Reflector<startmygame>&) {}
    void start() override;
};

} // namespace game

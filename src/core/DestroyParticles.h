// Removes an effect object a fixed time after the scene starts it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace game {

class DestroyParticles : public ls::Behaviour {
    LS_COMPONENT(DestroyParticles)
public:
    float lifetime = 0; // seconds
    static void reflect(ls::Reflector<DestroyParticles>& r) {
        r.field("lifetime", &DestroyParticles::lifetime);
    }
    void start() override { ls::destroy(&gameObject(), lifetime); }
};

} // namespace game

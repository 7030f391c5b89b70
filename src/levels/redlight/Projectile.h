// The shot at an eliminated contestant: a copy of the projectile template
// leaps from the guard's muzzle to its target and is gone after 2 s.
#pragma once

#include "platform/core/game_object.h"

namespace game {

struct ProjectileShot {
    ls::Ref<ls::GameObject> prefabRocket, prefabParent, prefabInstantiatePosition, destination;
    // Spawns and flies one projectile; nothing when the template is missing.
    void fire() const;
};

// "fire1" or "fire2", uniformly.
std::string randomFireSound();

} // namespace game

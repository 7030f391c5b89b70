/*
 * Spawns the rocket of a shot and sends it to its target, and picks the name of a firing sound.
 */
#include "levels/redlight/Projectile.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"

namespace game {
using namespace ls;

void ProjectileShot::fire() const {
    // prefabParent is optional: without it the copy is still placed, flown and destroyed, while a
    // gap in any of these three means no shot.
    if (!prefabRocket || !prefabInstantiatePosition || !destination) return;
    GameObject* copy = instantiate(*prefabRocket);
    copy->setActive(true);
    if (prefabParent) copy->transform().setParent(&prefabParent->transform(), true);
    Transform& from = prefabInstantiatePosition->transform();
    copy->transform().setPosition(from.position());
    copy->transform().setRotation(from.rotation());
    Tweens::jump(copy->transform(), destination->transform().position(), 2, 1, 2).setLink(*copy);
    destroy(copy, 2);
}

std::string randomFireSound() {
    return "fire" + std::to_string(Random::range(1, 3));
}

} // namespace game

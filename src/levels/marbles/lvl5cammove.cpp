/*
 * Eases the camera, once per fixed step, towards the tagged marble plus a fixed offset, or back to
 * its starting position.
 */
#include "levels/marbles/lvl5cammove.h"

#include "core/SmoothFollow.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/marbles/marble_scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(lvl5cammove)

void lvl5cammove::reflect(Reflector<lvl5cammove>& r) {
    r.field("followmbl", &lvl5cammove::followmbl);
}

void lvl5cammove::start() {
    Time::setTargetFrameRate(60);
    launch_ = Ref<lvl5marbleinstant>(world().findObjectOfType<lvl5marbleinstant>(true));
    startpos = transform().position();
    // Measured from the launcher because marbles spawn there.
    offset = startpos - (launch_ ? launch_->transform().position() : Vec3(0));
}

void lvl5cammove::fixedUpdate() {
    if (launch_ && launch_->win && launch_->lose) return;
    float dt = Time::fixedDeltaTime();
    GameObject* marble = world().findWithTag(marble_scene::kMarbleTag);
    // In the two remaining cases the camera holds still: a marble waiting before the first throw,
    // and the gap after a missed marble loses its tag while followmbl is still set.
    if (marble && followmbl)
        trail(transform(), marble->transform().position(), offset, kFollowRate, dt);
    else if (!marble && !followmbl)
        trail(transform(), startpos, Vec3(0), kReturnRate, dt);
}

} // namespace game

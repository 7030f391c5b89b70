/*
 * Turns the physics state of the marble's own Rigidbody into sounds and a dust effect. The release
 * is noticed by polling, the speed is sampled in the fixed step, and the collision callback judges
 * a touch by that sample.
 */
#include "levels/marbles/MarbleFeedback.h"

#include "core/SoundManager.h"
#include "core/show.h"
#include "levels/marbles/marble_scene.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(MarbleFeedback)

void MarbleFeedback::reflect(Reflector<MarbleFeedback>& r) {
    r.field("throwSound", &MarbleFeedback::throwSound);
    r.field("hitSound", &MarbleFeedback::hitSound);
    r.field("minHitSpeed", &MarbleFeedback::minHitSpeed);
    r.field("hitInterval", &MarbleFeedback::hitInterval);
    r.field("dust", &MarbleFeedback::dust);
}

void MarbleFeedback::start() {
    body_ = Ref<Rigidbody>(getComponent<Rigidbody>());
}

void MarbleFeedback::update() {
    // barpwr::multicoins makes the body non-kinematic at release, and that change is the cue here.
    if (!waiting_ || !body_ || body_->isKinematic()) return;
    waiting_ = false;
    SoundManager::play(throwSound);
}

void MarbleFeedback::fixedUpdate() {
    if (body_) speed_ = glm::length(body_->velocity());
}

void MarbleFeedback::onCollisionEnter(const Collision& c) {
    double now = Time::time();
    // lastHit_ starts at -1, so the first hard touch passes. With 0.12, a clack at 2.00 silences a
    // touch at 2.10, but one at 2.13 sounds.
    if (speed_ >= minHitSpeed && (lastHit_ < 0 || now - lastHit_ >= hitInterval)) {
        lastHit_ = now;
        SoundManager::play(hitSound);
    }
    if (!landed_ && c.gameObject && c.gameObject->compareTag(marble_scene::kGroundTag)) {
        landed_ = true;
        show(dust, true);
    }
}

} // namespace game

// What a thrown marble sounds and looks like: a whoosh as it leaves the
// stand, a glassy clack on each hard touch, and a puff of sand where it
// first lands.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"

namespace game {

class MarbleFeedback : public ls::Behaviour {
    LS_COMPONENT(MarbleFeedback)
public:
    std::string throwSound = "marble_throw";
    std::string hitSound = "marble_clack";
    float minHitSpeed = 1.5f;     // units/s before the touch; slower touches are silent
    float hitInterval = 0.12f;    // seconds between clacks
    ls::Ref<ls::GameObject> dust; // shown at the first landing
    static void reflect(ls::Reflector<MarbleFeedback>& r);

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const ls::Collision& c) override;

private:
    ls::Ref<ls::Rigidbody> body_;
    bool waiting_ = true; // still on the stand
    bool landed_ = false;
    float speed_ = 0;     // units/s going into the last step
    double lastHit_ = -1; // game time of the last clack
};

} // namespace game

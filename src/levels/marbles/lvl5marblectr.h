// One thrown marble: a first touch of the ground is a miss (braked 2 s
// later; the fifth miss loses), entering the target wins, and once a missed
// marble has stopped going forward the next one is called for.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"

namespace game {

class lvl5marbleinstant;
class barpwr;
class lvl5cammove;
class UiManager;

class lvl5marblectr : public ls::Behaviour {
    LS_COMPONENT(lvl5marblectr)
public:
    ls::Ref<ls::Rigidbody> rig;
    ls::Vec3 v{0};
    bool stop = false;     // touched the ground
    bool onetime = false;  // the stopped-marble step has run
    bool timerone = false; // the first ground contact has been handled
    bool finish = false;   // reached the target
    static void reflect(ls::Reflector<lvl5marblectr>& r);

    void start() override;
    void update() override;
    void onCollisionEnter(const ls::Collision& c) override;
    void onTriggerEnter(ls::Collider& other) override;

    ls::Routine stopmarble();
    ls::Routine winplayer();

    // Drag on a braked marble, 1/s.
    static constexpr float kBrakeDrag = 50;

private:
    lvl5marbleinstant* launch();
    barpwr* bar();
    lvl5cammove* cam();
    UiManager* hud();
    ls::Ref<lvl5marbleinstant> launch_;
    ls::Ref<barpwr> bar_;
    ls::Ref<lvl5cammove> cam_;
};

} // namespace game

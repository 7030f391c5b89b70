// An AI contestant: walks toward the finish on green, freezes on red, and
// at each red light draws one lot in five to be the one who moved and is shot.
#pragma once

#include "core/HudLink.h"
#include "levels/redlight/Projectile.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class PlayerController;
class enemCtr;
class UiManager;

class aiplayer : public ls::Behaviour {
    LS_COMPONENT(aiplayer)
public:
    ls::Ref<PlayerController> pc;
    ls::Ref<enemCtr> ec;
    float speed = 3; // units per second
    bool firsttime = false;
    float a = 1; // walking animation speed
    bool die = false;
    bool onetime = false;
    bool win = false;
    bool femal = false;
    ls::Ref<ls::GameObject> car, blast, prefabRocket, prefabParent, prefabInstantiatePosition,
        destination;
    static void reflect(ls::Reflector<aiplayer>& r);

    void start() override;
    void update() override;
    void onCollisionEnter(const ls::Collision& c) override;
    void onTriggerEnter(ls::Collider& other) override;
    void RocketSpawner();

    // Draws of the lots so far (for checks that each red light draws once).
    int lotsDrawn = 0;

private:
    ls::Routine DieCheck();
    HudLink hud_;
    ls::Ref<ls::Animator> anim_; // the rig's, found once
    // What the rig was last told: it is told again only on a change.
    float animSpeed_ = -1;
    bool running_ = false;
    void reachFinish();
    void setAnimSpeed(float s);
};

} // namespace game

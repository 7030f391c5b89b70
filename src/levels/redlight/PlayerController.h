// The player's contestant in red light, green light: runs along z with the
// stick, is shot for any push while the doll watches or when time runs out,
// picks up coins, and wins at the finish.
#pragma once

#include "core/Attempt.h"
#include "core/HudLink.h"
#include "levels/redlight/Projectile.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"

namespace game {

class UiManager;

class PlayerController : public ls::Behaviour {
    LS_COMPONENT(PlayerController)
public:
    ls::Ref<ls::Rigidbody> thisRigidbody;
    ls::Ref<ls::Joystick> joystick;
    float moveSpeed = 250; // velocity = V × moveSpeed × physics step (units/s)
    float RotSpeed = 0;
    float maxX = 10, maxZ = 100; // units
    bool move = false;
    static bool canMove;
    bool GmRun = false;
    bool die = false;
    bool chwya = false;
    bool win = false;
    ls::Ref<ls::GameObject> blast;
    ls::Ref<ls::GameObject> car; // child 0 explodes, child 1 is the intact model
    ls::Ref<ls::TextMesh> playerNumber;
    ls::Ref<ls::GameObject> machine; // carries the doll
    ls::Ref<ls::GameObject> prefabRocket, prefabParent, prefabInstantiatePosition, destination;
    int coinCounter = 0;
    ls::Ref<ls::Text> txtCOin;
    static void reflect(ls::Reflector<PlayerController>& r);

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const ls::Collision& c) override;
    void onTriggerEnter(ls::Collider& other) override;

    void DoubleUpCoin();
    ls::Routine CoinAddedDelay(float second);
    void RocketSpawner();

    // The one result of this run: a catch, a time-out or the finish.
    Attempt attempt;

private:
    HudLink hud_;
    void steer(float h, float v);
    void Move();
    void showCoins();
    ls::Routine playerDead();
    ls::Routine winplayer();
    void animate();
};

} // namespace game

/*
 * Turns joystick input into a run along z and decides how that run ends. update polls the stick,
 * the doll and the HUD clock, onCollisionEnter watches for the finish, and each needs
 * attempt.settle to accept its result before it sets die or win and starts playerDead or
 * winplayer. Those routines play out over several seconds and hand the result to attempt.conclude.
 * Coins go to the gamemanager's total as they are picked up, while coinCounter keeps this run's
 * share for the double-up.
 */
#include "levels/redlight/PlayerController.h"

#include "core/show.h"

#include <algorithm>

#include "core/HudLink.h"
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/arenaStep.h"
#include "core/gamemanager.h"
#include "levels/redlight/enemCtr.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_explosion.h"
#include "platform/services/analytics.h"
#include "platform/ui/button.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(PlayerController)

bool PlayerController::canMove = false;

// The objects required by name are the ones start, winplayer and CoinAddedDelay look up by those
// names, so renaming one in the scene means changing both places. thisRigidbody has to be set
// because Move uses it directly.
void PlayerController::reflect(Reflector<PlayerController>& r) {
    r.field("thisRigidbody", &PlayerController::thisRigidbody);
    r.field("joystick", &PlayerController::joystick);
    r.field("moveSpeed", &PlayerController::moveSpeed);
    r.field("RotSpeed", &PlayerController::RotSpeed);
    r.field("maxX", &PlayerController::maxX);
    r.field("maxZ", &PlayerController::maxZ);
    r.field("blast", &PlayerController::blast);
    r.field("car", &PlayerController::car);
    r.field("playerNumber", &PlayerController::playerNumber);
    r.field("machine", &PlayerController::machine);
    r.field("prefabRocket", &PlayerController::prefabRocket);
    r.field("prefabParent", &PlayerController::prefabParent);
    r.field("prefabInstantiatePosition", &PlayerController::prefabInstantiatePosition);
    r.field("destination", &PlayerController::destination);
    r.method("DoubleUpCoin", &PlayerController::DoubleUpCoin);
    r.routine("CoinAddedDelay", &PlayerController::CoinAddedDelay);
    r.method("RocketSpawner", &PlayerController::RocketSpawner);
    r.requireObjectNamed("score");
    r.requireObjectNamed("girlEnem");
    r.requireObjectNamed("ButtonDoubleUp");
    r.require(needsHud);
    r.requireSet("thisRigidbody", &PlayerController::thisRigidbody);
    r.requireSet("joystick", &PlayerController::joystick);
    r.requireSet("car", &PlayerController::car);
    r.requireSet("machine", &PlayerController::machine);
}

void PlayerController::start() {
    Analytics::customEvent("RedLightGreenLight");
    if (playerNumber) playerNumber->text = Prefs::getString("cNumber");
    // The coin label may sit in a panel that START shows: look it up hidden too.
    if (GameObject* score = world().findIncludingInactive("score"))
        txtCOin = Ref<Text>(score->getComponent<Text>());
    showCoins();
    Time::setTargetFrameRate(60);
    canMove = true;
    // The HUD's start button releases the contestant.
    if (UiManager* ui = hud_.get())
        ui->started.addListener([self = Ref<PlayerController>(this)] {
            if (self) self->GmRun = true;
        });
}

void PlayerController::showCoins() {
    if (txtCOin && gamemanager::instance)
        txtCOin->text = std::to_string(gamemanager::instance->getcoin());
}

void PlayerController::steer(float h, float v) {
    if (h != 0 || v != 0) {
        move = true;
        // A purely sideways push has v = 0 and so faces forward, at 0 degrees; only a pull back
        // turns the contestant to 180.
        transform().setEulerAngles({0, v >= 0 ? 0.0f : 180.0f, 0});
    } else {
        move = false;
    }
}

void PlayerController::update() {
    float h = joystick ? joystick->horizontal() : 0;
    float v = joystick ? joystick->vertical() : 0;
    if (GmRun && !die && !win) {
        if (h != 0 || v != 0) {
            enemCtr* doll = world().findObjectOfType<enemCtr>(true);
            // settle comes last in the condition because it records the loss: tried earlier, it
            // would end the run on a push made during green. Either axis counts as a push, even
            // though Move uses only the vertical one.
            if (doll && doll->animcor && attempt.settle(Result::Lost)) {
                die = true;
                startRoutine(playerDead());
            }
        }
        steer(h, v);
    }
    // For the 0.5 s between the catch and chwya the stick still steers, so the run carries on
    // until playerDead stops it.
    if (die && !chwya) steer(h, v);
    UiManager* ui = hud_.get();
    // The clock test holds on every frame after time runs out, so it is settle refusing a second
    // result that keeps playerDead from starting again and lets an earlier win stand.
    if (ui && ui->t <= 0 && attempt.settle(Result::Lost)) {
        die = true;
        if (machine)
            if (auto* doll = machine->getComponent<enemCtr>()) doll->setEnabled(false);
        startRoutine(playerDead());
    }
    animate();
}

// The rig runs while the contestant moves and stands otherwise.
void PlayerController::animate() {
    if (!car) return;
    Animator* a = car->getComponentInChildren<Animator>();
    // Once win or chwya is set the rig is left alone, so the "win" clip started by winplayer is
    // not replaced by "idle1".
    if (!a || win || chwya) return;
    bool running = move && ((GmRun && !die) || (die && !chwya));
    const char* want = running ? "run" : "idle1";
    if (a->currentState() != want) a->play(want);
}

void PlayerController::fixedUpdate() {
    arenaStep(*this, &PlayerController::Move);
}

void PlayerController::Move() {
    float v = joystick ? joystick->vertical() : 0;
    // At the default moveSpeed of 250 and, say, a physics step of 0.02 s, a full push gives 250 ×
    // 0.02 = 5 units/s; changing the step changes the running speed too.
    thisRigidbody->setVelocity({0, 0, v * moveSpeed * Time::fixedDeltaTime()});
}

// Plays the elimination in order: the stop at 0.5 s, the shot sound at 1.5 s, the projectile at
// 1.6 s and the explosion at 3.6 s, when the 2 s flight is over. The caller settles the loss and
// sets die first.
Routine PlayerController::playerDead() {
    co_await wait(0.5f);
    chwya = true;
    if (auto* box = getComponent<BoxCollider>()) box->setTrigger(true);
    if (thisRigidbody) thisRigidbody->setVelocity({0, 0, 0});
    co_await wait(1.0f);
    SoundManager::play(randomFireSound());
    co_await wait(0.1f);
    SoundManager::play("hit2");
    SoundManager::play("lose");
    RocketSpawner();
    co_await wait(2.0f);
    if (car && car->transform().childCount() >= 2) {
        if (auto* fx = car->transform().child(0)->gameObject().getComponent<MeshExplosion>())
            fx->setEnabled(true);
        car->transform().child(1)->gameObject().setActive(false);
    }
    if (blast) {
        blast->setActive(true);
        destroy(blast.get(), 1.0f);
    }
    UiManager* ui = hud_.get();
    co_await attempt.conclude(Result::Lost, {.delay = 5.0f, .panel = ui ? ui->losepanel : nullptr});
}

void PlayerController::RocketSpawner() {
    ProjectileShot{prefabRocket, prefabParent, prefabInstantiatePosition, destination}.fire();
}

void PlayerController::onCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("win")) return;
    // Caught a step short of the line, the contestant may still slide over
    // it: the catch holds.
    if (!attempt.settle(Result::Won)) return;
    win = true;
    startRoutine(winplayer());
}

Routine PlayerController::winplayer() {
    if (GameObject* doll = world().find("girlEnem"))
        if (auto* e = doll->getComponent<enemCtr>()) e->setEnabled(false);
    transform().setEulerAngles({0, 180, 0});
    if (thisRigidbody) thisRigidbody->setVelocity({0, 0, 0});
    if (car)
        if (Animator* a = car->getComponentInChildren<Animator>()) a->play("win");
    UiManager* ui = hud_.get();
    Ref<GameObject> effect = ui ? ui->wineffet : nullptr;
    co_await attempt.conclude(Result::Won, {.cue =
                                                [effect] {
                                                    show(effect, true);
                                                    SoundManager::play("win");
                                                },
                                            .delay = 7.0f,
                                            .panel = ui ? ui->winpanel : nullptr});
}

void PlayerController::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("coin")) return;
    Log::info("Coin Added");
    destroy(&other.gameObject());
    coinCounter += 1;
    if (gamemanager::instance) gamemanager::instance->ChangeCoin(1);
    showCoins();
}

void PlayerController::DoubleUpCoin() {
    startRoutine(CoinAddedDelay(2));
}

Routine PlayerController::CoinAddedDelay(float second) {
    // The coins of this run were already added one by one, so adding coinCounter again doubles
    // them: 7 picked up put 7 in the total, and this adds 7 more. coinCounter is not reset, which
    // is why the button is switched off afterwards.
    if (gamemanager::instance) gamemanager::instance->ChangeCoin(coinCounter);
    showCoins();
    if (GameObject* b = world().find("ButtonDoubleUp"))
        if (auto* button = b->getComponent<Button>()) button->interactable = false;
    Ref<GameObject> confirm;
    UiManager* ui = hud_.get();
    // The confirmation is taken to be the last child of the win panel, so a child appended after
    // it would be shown instead.
    if (ui && ui->winpanel && ui->winpanel->transform().childCount() > 0) {
        Transform& wp = ui->winpanel->transform();
        confirm = Ref<GameObject>(&wp.child(wp.childCount() - 1)->gameObject());
    }
    show(confirm, true);
    co_await wait(second);
    show(confirm, false);
}

} // namespace game

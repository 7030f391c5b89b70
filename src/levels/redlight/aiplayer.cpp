/*
 * Walks a contestant forward while the doll is not watching and decides by lot at each red light
 * whether it is shot. update reads GmRun from the player, animcor from the doll and the clock from
 * the HUD; it moves the object itself on green and starts DieCheck once per red, with onetime
 * cleared by the next green frame. A time-out goes through DieCheck as well, and touching the
 * finish sets win, which ends the walking and the draws.
 */
#include "levels/redlight/aiplayer.h"

#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "levels/redlight/PlayerController.h"
#include "levels/redlight/enemCtr.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_explosion.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(aiplayer)

void aiplayer::reflect(Reflector<aiplayer>& r) {
    r.field("femal", &aiplayer::femal);
    r.field("car", &aiplayer::car);
    r.field("blast", &aiplayer::blast);
    r.field("prefabRocket", &aiplayer::prefabRocket);
    r.field("prefabParent", &aiplayer::prefabParent);
    r.field("prefabInstantiatePosition", &aiplayer::prefabInstantiatePosition);
    r.field("destination", &aiplayer::destination);
    r.require(needsHud);
}

void aiplayer::start() {
    speed = Random::range(2.8f, 3.4f);
    ec = Ref<enemCtr>(world().findObjectOfType<enemCtr>(true));
    pc = Ref<PlayerController>(world().findObjectOfType<PlayerController>(true));
    if (car) anim_ = Ref<Animator>(car->getComponentInChildren<Animator>());
}

// A red light only sets the speed to 0 and leaves running_ true, so the next green resumes the
// "run" clip instead of playing it anew. animSpeed_ starts at -1, which no caller passes, so the
// first speed counts as a change.
void aiplayer::setAnimSpeed(float s) {
    // The walk starts with the first green light; before it they stand.
    const bool startRun = s > 0 && !win && !running_;
    if (!startRun && s == animSpeed_) return; // every walking frame: nothing to tell
    if (!anim_) return;
    if (startRun) {
        anim_->play("run");
        running_ = true;
    }
    if (s != animSpeed_) {
        anim_->setSpeed(s);
        animSpeed_ = s;
    }
}

void aiplayer::update() {
    if (pc && pc->GmRun && !die && !win) {
        if (ec && ec->animcor) {
            speed = Random::range(3.0f, 4.0f);
            if (!onetime) startRoutine(DieCheck());
        } else {
            onetime = false;
            if (!firsttime) {
                firsttime = true;
                // Rolled once and kept, so the contestant has its own animation pace for the whole
                // play, while its walking speed is rolled again during red lights.
                a = Random::range(1.0f, 1.3f);
            }
            transform().translate(transform().forward() * speed * Time::deltaTime());
            setAnimSpeed(a);
        }
    }
    UiManager* ui = hud_.get();
    if (ui && ui->t <= 0 && !win && !die) {
        // With die set beforehand, DieCheck runs on to the shot whatever lot it draws.
        die = true;
        startRoutine(DieCheck());
    }
}

Routine aiplayer::DieCheck() {
    onetime = true;
    ++lotsDrawn;
    // One chance in five: integers 1 to 5, hit on 2.
    if (Random::range(1, 6) == 2) {
        die = true;
        // The one drawn keeps its legs moving for another 0.5 to 0.7 s, which shows it as the one
        // that moved, while the others freeze at once.
        setAnimSpeed(1);
    } else {
        setAnimSpeed(0);
    }
    co_await wait(Random::range(0.5f, 0.7f));
    setAnimSpeed(0);
    co_await wait(Random::range(0.8f, 1.5f));
    if (!die) co_return;
    if (auto* box = getComponent<BoxCollider>()) box->setTrigger(true);
    co_await wait(1.0f);
    SoundManager::play(randomFireSound());
    RocketSpawner();
    co_await wait(2.0f);
    SoundManager::play(femal ? "hit1" : "hit2");
    if (car && car->transform().childCount() >= 2) {
        car->transform().child(1)->gameObject().setActive(false);
        if (auto* fx = car->transform().child(0)->gameObject().getComponent<MeshExplosion>())
            fx->setEnabled(true);
    }
    if (blast) blast->setActive(true);
    destroy(&gameObject(), 1.0f);
}

void aiplayer::RocketSpawner() {
    ProjectileShot{prefabRocket, prefabParent, prefabInstantiatePosition, destination}.fire();
}

void aiplayer::reachFinish() {
    if (win) return;
    win = true;
    transform().setEulerAngles({0, 180, 0});
    if (anim_) {
        // The speed may still be 0 from a red light, which would hold "idle2" on its first frame.
        anim_->setSpeed(1);
        anim_->play("idle2");
        animSpeed_ = 1;
        running_ = false;
    }
}

void aiplayer::onCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->compareTag("win")) reachFinish();
}

// The finish is also a trigger zone: contestants moved by translation carry
// kinematic bodies, which touch a static finish line only through a trigger.
void aiplayer::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("win")) reachFinish();
}

} // namespace game

/*
 * Runs the human contestant as per-frame state plus a few routines. From the HUD's start signal
 * on, update() reads the stick, measures the distance to the opponent that the collision callbacks
 * stored, and watches the health bar. The kick loop relies on that stored opponent and the reach
 * flag, while the physics step moves the body through Move(). Both endings must first get past
 * attempt.settle(), so just one of dieplayer() and winplayer() is started.
 */
#include "levels/survival/lvl2playerctr.h"

#include <algorithm>

#include "core/HudLink.h"
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/arenaStep.h"
#include "core/show.h"
#include "levels/survival/contestant.h"
#include "levels/survival/lvl2playerAi.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(lvl2playerctr)

bool lvl2playerctr::canMove = false;

namespace lvl2playerctr_checks {
std::string needsHealthBar(const Component& c) {
    if (!c.gameObject().compareTag("Player")) return "the contestant must be tagged \"Player\"";
    return contestant::healthImage(c.gameObject())
               ? std::string()
               : "needs a health Image on the second child of its second child";
}
} // namespace lvl2playerctr_checks

void lvl2playerctr::reflect(Reflector<lvl2playerctr>& r) {
    r.field("thisRigidbody", &lvl2playerctr::thisRigidbody);
    r.field("joystick", &lvl2playerctr::joystick);
    r.field("moveSpeed", &lvl2playerctr::moveSpeed);
    r.field("RotSpeed", &lvl2playerctr::RotSpeed);
    r.field("maxX", &lvl2playerctr::maxX);
    r.field("maxZ", &lvl2playerctr::maxZ);
    r.field("chwya", &lvl2playerctr::chwya);
    r.field("num", &lvl2playerctr::num);
    r.method("kicking", &lvl2playerctr::kicking);
    r.require(needsHud);
    r.require(lvl2playerctr_checks::needsHealthBar);
    r.requireSet("thisRigidbody", &lvl2playerctr::thisRigidbody);
    r.requireSet("joystick", &lvl2playerctr::joystick);
}

// The character the shop made active is the one shown: its rig is looked up
// once it is there.
Animator* lvl2playerctr::anim() {
    if (!anim_) anim_ = Ref<Animator>(gameObject().getComponentInChildren<Animator>());
    return anim_.get();
}

void lvl2playerctr::start() {
    Analytics::customEvent("Survival");
    if (num) num->text = Prefs::getString("cNumber");
    Time::setTargetFrameRate(60);
    canMove = true;
    img = Ref<Image>(contestant::healthImage(gameObject()));
    // The HUD's start button releases the contestant.
    if (UiManager* ui = hud_.get())
        ui->started.addListener([self = Ref<lvl2playerctr>(this)] {
            if (self) self->GmRun = true;
        });
}

void lvl2playerctr::update() {
    if (GmRun && !die && !win) {
        float h = joystick ? joystick->horizontal() : 0;
        float v = joystick ? joystick->vertical() : 0;
        if (h == 0 && v == 0) {
            if (move)
                if (Animator* a = anim()) a->play("idle1");
            move = false;
        } else {
            // Moving cancels kicking. The loop reads this flag only after its wait, so it ends up
            // to 0.6 s later, unless kicking() sets the flag again first.
            stay = false;
            move = true;
            if (Animator* a = anim()) {
                a->play("run");
                a->setSpeed(1);
            }
            transform().lookAt(transform().position() + Vec3(h, 0, v));
        }
        // Measured anew each frame of the brawl because an opponent stays stored after contact
        // ends; at 1.5 units apart a kick still lands, at 1.6 it does not. Without an opponent the
        // flag keeps its last value, so the kick loop tests enemplayer as well.
        if (enemplayer)
            kick = glm::distance(transform().position(), enemplayer->transform().position()) <=
                   kKickReach;
        // The bar is tested before the clock, so when both run out in one frame the loss is taken
        // and the win below is refused.
        if (img && img->fillAmount() <= 0 && attempt.settle(Result::Lost)) {
            die = true;
            startRoutine(dieplayer());
        }
    }
    UiManager* ui = hud_.get();
    if (ui && ui->t <= 0 && attempt.settle(Result::Won)) {
        win = true;
        startRoutine(winplayer());
    }
}

void lvl2playerctr::fixedUpdate() {
    arenaStep(*this, &lvl2playerctr::Move);
}

// Sets a velocity, not a displacement: with moveSpeed 250 and a physics step of 0.02 s, a stick
// held fully right gives 250 × 0.02 = 5 units/s. Changing the physics step therefore changes the
// walking speed. The y part is written as 0, which discards vertical speed at each call.
void lvl2playerctr::Move() {
    float h = joystick ? joystick->horizontal() : 0;
    float v = joystick ? joystick->vertical() : 0;
    float k = moveSpeed * Time::fixedDeltaTime();
    thisRigidbody->setVelocity({h * k, 0, v * k});
}

// Accepts just AI contestants that are not dead, and the latest one touched replaces the former.
// The stay callback comes here too, so an opponent still in contact can be picked up again after
// another took its place.
void lvl2playerctr::touched(GameObject* other) {
    if (!other || !other->compareTag("Player")) return;
    auto* ai = other->getComponent<lvl2playerAi>();
    if (ai && !ai->die) enemplayer = Ref<GameObject>(other);
}

void lvl2playerctr::onCollisionEnter(const Collision& c) {
    touched(c.gameObject);
}

void lvl2playerctr::onCollisionStay(const Collision& c) {
    touched(c.gameObject);
}

void lvl2playerctr::kicking() {
    if (stay || die || win) return;
    stay = true;
    // A loop still in its wait (the stick moved a moment ago) goes on at its
    // next turn: one loop, one kick per 0.6 s.
    if (!kickLoop_) kickLoop_ = startRoutine(keppkicking());
}

// The body runs before its condition is tested, so a press gives at least one kick. The animation
// plays even with nobody in reach; turning and damage need a reachable opponent.
Routine lvl2playerctr::keppkicking() {
    do {
        if (Animator* a = anim()) {
            a->playFrom(contestant::numbered("kick", Random::range(1, 4)), 0);
            a->setSpeed(2);
        }
        if (kick && enemplayer) {
            contestant::faceTowards(gameObject(), *enemplayer);
            contestant::takeKick(*enemplayer, kKickDamage, "hit2");
        }
        co_await wait(kKickInterval);
    } while (stay && !win && !die);
    // Both must be cleared: a leftover stay would make kicking() return early, and a leftover
    // handle would keep it from starting a new loop.
    stay = false;
    kickLoop_ = 0;
}

Routine lvl2playerctr::dieplayer() {
    // Here win means that the brawl is over, not that it was won; the Lost result was already
    // taken in update().
    win = true;
    // The stick no longer drives a dead contestant.
    move = false;
    if (thisRigidbody) thisRigidbody->setVelocity({0, 0, 0});
    UiManager* ui = hud_.get();
    if (ui && ui->bloodeefect) {
        if (GameObject* blood = instantiate(*ui->bloodeefect, &transform())) {
            blood->transform().setLocalPosition({0, 1.3f, 0});
            blood->setActive(true);
        }
    }
    if (Animator* a = anim()) {
        a->play(contestant::numbered("die", Random::range(1, 5)));
        a->setSpeed(1);
    }
    co_await attempt.conclude(Result::Lost, {.cue = [] { SoundManager::play("lose"); },
                                             .delay = 7.0f,
                                             .panel = ui ? ui->losepanel : nullptr});
}

Routine lvl2playerctr::winplayer() {
    // The physics step stops with the win: stop the body with it.
    move = false;
    if (thisRigidbody) thisRigidbody->setVelocity({0, 0, 0});
    transform().setEulerAngles({0, 180, 0});
    UiManager* ui = hud_.get();
    Ref<GameObject> effect = ui ? ui->wineffet : nullptr;
    co_await attempt.conclude(Result::Won, {.cue =
                                                [this, effect] {
                                                    show(effect, true);
                                                    if (Animator* a = anim()) {
                                                        a->play("win");
                                                        a->setSpeed(1);
                                                    }
                                                    SoundManager::play("win");
                                                },
                                            .delay = 5.0f,
                                            .panel = ui ? ui->winpanel : nullptr});
}

} // namespace game

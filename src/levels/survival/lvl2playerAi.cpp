/*
 * Drives an AI contestant that chases the nearest other object tagged "Player" and kicks it once
 * in range. update picks or replaces mainplayer through findplayer, steers the agent and starts
 * keppkicking, which runs beside it until stay, die, the target's death or the clock ends it.
 * Kicks lower the victim's health image, and each AI checks its own image in update to learn that
 * it has lost. kickLoop_ links the two: update starts a loop only while it is 0, and the loop sets
 * it back to 0 as it ends.
 */
#include "levels/survival/lvl2playerAi.h"

#include "core/UiManager.h"
#include "levels/survival/contestant.h"
#include "levels/survival/lvl2playerctr.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(lvl2playerAi)

namespace lvl2playerai_checks {
// Returns the first unmet need, or an empty string when all hold. The tag matters because
// findplayer sees contestants only by it.
std::string needsBody(const Component& c) {
    const GameObject& g = c.gameObject();
    if (!g.compareTag("Player")) return "the contestant must be tagged \"Player\"";
    if (!g.getComponent<NavMeshAgent>()) return "needs a NavMeshAgent on its object";
    if (!contestant::healthImage(g))
        return "needs a health Image on the second child of its second child";
    return {};
}
} // namespace lvl2playerai_checks

void lvl2playerAi::reflect(Reflector<lvl2playerAi>& r) {
    r.field("offset", &lvl2playerAi::offset);
    r.field("speed", &lvl2playerAi::speed);
    r.require(lvl2playerai_checks::needsBody);
    r.require(needsHud);
}

void lvl2playerAi::start() {
    anim_ = Ref<Animator>(gameObject().getComponentInChildren<Animator>());
    if (anim_) anim_->play(contestant::numbered("idle", Random::range(1, 6)));
    pc = Ref<lvl2playerctr>(world().findObjectOfType<lvl2playerctr>(true));
    ag = Ref<NavMeshAgent>(getComponent<NavMeshAgent>());
    img = Ref<Image>(contestant::healthImage(gameObject()));
    allplayer.clear();
    for (GameObject* g : world().findAllWithTag("Player"))
        allplayer.emplace_back(g);
}

bool lvl2playerAi::timeLeft() {
    UiManager* ui = hud_.get();
    // Without a HUD the clock counts as running, and t = 0 still counts as time left.
    return !ui || ui->t >= 0;
}

bool lvl2playerAi::targetDead() const {
    return mainplayer && contestant::isDead(*mainplayer);
}

// Once the time is out, the agents stand still with everything else.
void lvl2playerAi::halt() {
    if (halted_) return;
    halted_ = true;
    stay = false;
    if (ag) {
        ag->resetPath();
        ag->isStopped = true;
    }
    if (anim_) {
        anim_->play("idle1");
        anim_->setSpeed(1);
    }
}

void lvl2playerAi::update() {
    if (!pc || !pc->GmRun || die) return;
    // The clock is tested before the health check further down, so once time is out this
    // contestant no longer falls.
    if (!timeLeft()) {
        halt();
        return;
    }
    if (mainplayer) {
        checkdie = contestant::isDead(*mainplayer);
        if (ag) ag->setDestination(mainplayer->transform().position());
        if (!checkdie) {
            if (ag && ag->remainingDistance() <= kKickRange) {
                if (!stay) {
                    stay = true;
                    // A loop still in its wait goes on at its next turn: one
                    // loop, one kick per 0.6 s.
                    if (!kickLoop_) kickLoop_ = startRoutine(keppkicking());
                }
                contestant::faceTowards(gameObject(), *mainplayer);
            } else {
                stay = false;
                if (anim_) {
                    anim_->play("run");
                    anim_->setSpeed(1);
                }
            }
        } else {
            findit = false;
            findplayer();
        }
    } else {
        findit = false;
        findplayer();
    }
    if (img && img->fillAmount() <= 0) {
        die = true;
        stay = false;
        // A falling contestant walks no further.
        if (ag) {
            ag->resetPath();
            ag->isStopped = true;
        }
        if (anim_) {
            anim_->play("die1");
            anim_->setSpeed(1);
        }
        destroy(&gameObject(), 1.0f);
    }
}

void lvl2playerAi::findplayer() {
    if (findit) return;
    findit = true;
    allplayer.clear();
    for (GameObject* g : world().findAllWithTag("Player"))
        allplayer.emplace_back(g);
    dist = 1000;
    const Vec3 here = transform().position();
    const std::string& self = gameObject().name();
    for (auto& candidate : allplayer) {
        float d = glm::distance(candidate->transform().position(), here);
        // The contestant excludes itself by name, so two that share a name do not choose each
        // other. With others at 12, 7 and 9 units, dist goes 1000, 12, 7 and the one at 7 is kept.
        if (d < dist && candidate->name() != self) {
            mainplayer = candidate;
            dist = d;
        }
    }
}

Routine lvl2playerAi::keppkicking() {
    do {
        // The upper bound is excluded, so this picks kick1 to kick3; playing from 0 restarts the
        // clip even when the same kick is drawn twice running.
        if (anim_) anim_->playFrom(contestant::numbered("kick", Random::range(1, 4)), 0);
        if (mainplayer) {
            bool onPlayer = mainplayer->getComponent<lvl2playerctr>() != nullptr;
            // Kicks on the player average 0.02 of the bar and those on another AI 0.015, so a full
            // bar of 1 lasts about 50 or 67 kicks.
            float amount = onPlayer ? Random::range(0.01f, 0.03f) : Random::range(0.005f, 0.025f);
            // Only kicks on the player are heard: a whole crowd thudding
            // would drown the ones that matter.
            contestant::takeKick(*mainplayer, amount, onPlayer ? "hit1" : nullptr);
        }
        if (anim_) anim_->setSpeed(2);
        co_await wait(kKickInterval);
    } while (stay && !die && !targetDead() && timeLeft());
    stay = false;
    kickLoop_ = 0;
}

} // namespace game

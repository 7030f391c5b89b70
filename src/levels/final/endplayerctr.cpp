/*
 * Drives the contestant through the final game: a run steered by dragging, an approach to the
 * boss, a fight and its result. fixedUpdate moves through these stages by flags: the first press
 * sets gamerun, the trigger tagged "win" sets winlevel, and coming near the boss sets stopfolow.
 * The fight is decided by two strength bars, which checkResult reads at the end of each step. The
 * attempt lets one result through, and winplayer or dieplayer then presents it.
 */
#include "levels/final/endplayerctr.h"

#include <algorithm>

#include "core/HudLink.h"
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/show.h"
#include "levels/final/enemfight.h"
#include "levels/final/kickrounds.h"
#include "levels/final/strengthbar.h"
#include "platform/animation/animator.h"
#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(endplayerctr)

namespace endplayerctr_checks {
// How many components of type T the scene of `c` holds.
template <class T> int countInScene(const Component& c) {
    int n = 0;
    // Only objects of the component's own scene count, so another scene loaded beside it does not
    // upset the check.
    for (auto* g : c.gameObject().world().objects())
        if (g && g->sceneId() == c.gameObject().sceneId() && g->getComponent<T>()) ++n;
    return n;
}
std::string exactlyOne(int n, const char* what) {
    // An empty string means the check has passed, as in the other checks here.
    if (n == 1) return {};
    return "needs exactly one " + std::string(what) + " in the scene (found " + std::to_string(n) +
           ")";
}
} // namespace endplayerctr_checks

void endplayerctr::reflect(Reflector<endplayerctr>& r) {
    using namespace endplayerctr_checks;
    r.field("speed", &endplayerctr::speed);
    r.field("speedForward", &endplayerctr::speedForward);
    r.field("gamerun", &endplayerctr::gamerun);
    r.field("winlevel", &endplayerctr::winlevel);
    r.field("stopfolow", &endplayerctr::stopfolow);
    r.field("direction", &endplayerctr::direction);
    r.field("pressPos", &endplayerctr::pressPos);
    r.field("presspos", &endplayerctr::presspos);
    r.field("actualpos", &endplayerctr::actualpos);
    r.field("powerbar", &endplayerctr::powerbar);
    r.field("boss", &endplayerctr::boss);
    r.field("campos", &endplayerctr::campos);
    r.field("look", &endplayerctr::look);
    r.field("die", &endplayerctr::die);
    r.field("kick", &endplayerctr::kick);
    r.field("win", &endplayerctr::win);
    r.field("fightpanel", &endplayerctr::fightpanel);
    r.field("num", &endplayerctr::num);
    r.method("kicking", &endplayerctr::kicking);
    r.requireSet("powerbar", &endplayerctr::powerbar);
    r.requireSet("boss", &endplayerctr::boss);
    r.requireSet("campos", &endplayerctr::campos);
    r.requireSet("look", &endplayerctr::look);
    r.requireSet("fightpanel", &endplayerctr::fightpanel);
    r.require(needsHud);
    r.require(
        [](const Component& c) { return exactlyOne(countInScene<enemfight>(c), "enemfight"); });
    r.require([](const Component& c) -> std::string {
        if (!strengthBar(c.transform(), kContestantBarPath))
            return "needs its strength bar (an Image) at child path 2/0/0";
        return {};
    });
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const endplayerctr&>(c);
        // An unset boss is left to the requireSet check above, so it is not reported twice.
        if (self.boss && !strengthBar(*self.boss, kOpponentBarPath))
            return "boss needs its strength bar (an Image) at child path 1/0/0";
        return {};
    });
}

Animator* endplayerctr::animator() const {
    return gameObject().getComponentInChildren<Animator>();
}

enemfight* endplayerctr::opponent() {
    // Looked up on first use and kept. If the reference becomes empty, the next call searches
    // again.
    if (!enem_) enem_ = Ref<enemfight>(world().findObjectOfType<enemfight>(true));
    return enem_.get();
}

Image* endplayerctr::ownBar() const {
    return strengthBar(transform(), kContestantBarPath);
}

Image* endplayerctr::bossBar() const {
    return boss ? strengthBar(*boss, kOpponentBarPath) : nullptr;
}

namespace endplayerctr_anim {
void play(Animator* a, const std::string& state, float speed) {
    if (!a) return;
    a->play(state);
    a->setSpeed(speed);
}
} // namespace endplayerctr_anim
using endplayerctr_anim::play;

void endplayerctr::start() {
    if (num) num->text = Prefs::getString("cNumber");
    Analytics::customEvent("Varnex Last Game ");
    Time::setTargetFrameRate(60);
}

void endplayerctr::fixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    // Edges since the previous step, so a press in a frame without a step
    // still counts.
    const bool press = Input::pointerDown();
    // Handled before the movement below, so the run starts in the same step as the press.
    if (press && !gamerun) {
        gamerun = true;
        play(animator(), "run", 1.2f);
        if (UiManager* ui = hud_.get()) show(ui->startpanel, false);
    }
    if (gamerun && !winlevel) transform().translate({0, 0, speedForward * dt});
    if (Input::pointerHeld() && !winlevel) steer(dt, press);
    if (winlevel) closeIn(dt);
    // Comes last, so the result is judged on the flags and bars as this step leaves them.
    checkResult();
}

void endplayerctr::steer(float dt, bool press) {
    Vec2 pointer = Input::pointerPosition();
    // A new press starts from its own position. Otherwise the distance from where the last drag
    // ended would count as movement and throw the contestant sideways.
    if (press) presspos = {pointer.x, pointer.y, 0};
    actualpos = {pointer.x, pointer.y, 0};
    Vec3 p = transform().position();
    // The drag since the last step sets a target x, kept between -4.5 and 3, and the contestant
    // covers only the share k of the way. With speed 5, a step of 0.02 s and a drag of 30 pixels
    // from x 0, the target is 3 and k is 0.1, so x becomes 0.3.
    float x = std::clamp(p.x + (actualpos.x - presspos.x) * dt * speed, -4.5f, 3.0f);
    float k = std::clamp(speed * dt, 0.0f, 1.0f);
    transform().setPosition(p + (Vec3(x, p.y, p.z) - p) * k);
    // Each step measures only the movement since the one before, so a finger held still no longer
    // steers.
    presspos = actualpos;
}

void endplayerctr::closeIn(float dt) {
    if (!boss) return;
    // After a result the fallen or cheering contestant stays where it is and
    // no fight opens; a fight view already on keeps settling.
    if (win || die) {
        // Without a fight view, as when the result falls during the approach, the camera is left
        // to endcamfollow.
        if (stopfolow) settleCamera(dt);
        return;
    }
    Vec3 target = boss->position();
    if (glm::distance(transform().position(), target) >= kFightDistance) {
        // Passing the animator's present speed back keeps the 1.2 set at the start of the run.
        play(animator(), "run", animator() ? animator()->speed() : 1);
        transform().lookAt(target);
        transform().setPosition(moveTowards(transform().position(), target, kCloseInSpeed * dt));
        return;
    }
    // stopfolow doubles as the mark that the fight has been opened, so the panel, the idle pose
    // and the opponent's fight flag are set once and not on every step.
    if (!stopfolow) {
        show(fightpanel, true);
        play(animator(), "idle1", 1);
        if (enemfight* e = opponent()) e->fight = true;
    }
    stopfolow = true;
    transform().lookAt(target);
    settleCamera(dt);
}

void endplayerctr::settleCamera(float dt) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& ct = cam->transform();
    // The position glides toward campos over many steps, while the view turns to look at once.
    if (campos) ct.setPosition(moveTowards(ct.position(), campos->position(), kCloseInSpeed * dt));
    if (look) ct.lookAt(look->position());
}

void endplayerctr::checkResult() {
    enemfight* e = opponent();
    Image* theirs = bossBar();
    // winlevel keeps an empty bar from deciding anything during the run. settle stands last, so it
    // is asked only when the boss is really beaten and does not use up the attempt too early.
    if (e && theirs && theirs->fillAmount() <= 0 && !e->die && winlevel &&
        attempt.settle(Result::Won)) {
        e->die = true;
        e->fight = false;
        play(e->gameObject().getComponentInChildren<Animator>(), "die1", 1);
        // kick is set for a win and a loss alike; together with die and win it is what keppkicking
        // hands to kickRounds.
        kick = true;
        win = true;
        startRoutine(winplayer());
    }
    // A win in this same step stands: one result per attempt.
    Image* mine = ownBar();
    if (mine && mine->fillAmount() <= 0 && winlevel && attempt.settle(Result::Lost)) {
        // The opponent is optional here: a loss still counts without one, whereas a win needs it.
        if (e) {
            e->win = true;
            e->fight = false;
            play(e->gameObject().getComponentInChildren<Animator>(), "win", 1);
        }
        die = true;
        kick = true;
        startRoutine(dieplayer());
    }
}

void endplayerctr::onCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("food")) return;
    // The food goes even when no power bar is set; only the gain depends on the bar.
    destroy(c.gameObject);
    if (powerbar) powerbar->setFillAmount(powerbar->fillAmount() + kFoodGain);
}

void endplayerctr::onTriggerEnter(Collider& other) {
    // Nothing in this class clears the flag, so forward running and steering end here for good and
    // closeIn takes over.
    if (other.gameObject().compareTag("win")) winlevel = true;
}

void endplayerctr::kicking() {
    startRoutine(keppkicking());
}

Routine endplayerctr::keppkicking() {
    // The boss's bar is passed as a function, so it is looked up when asked for and not fixed at
    // the start of the kicking.
    return kickRounds(
        gameObject(), kick, die, win, [this] { return bossBar(); }, [] { return kKickDamage; });
}

Routine endplayerctr::winplayer() {
    UiManager* ui = hud_.get();
    // The HUD may be absent, in which case the effect and the panel are passed on as null.
    Ref<GameObject> effect = ui ? ui->wineffet : nullptr;
    co_await attempt.conclude(Result::Won, {.cue =
                                                [this, effect] {
                                                    show(effect, true);
                                                    play(animator(), "win", 1);
                                                    SoundManager::play("win");
                                                },
                                            .delay = kPanelDelay,
                                            .panel = ui ? ui->winpanel : nullptr});
}

Routine endplayerctr::dieplayer() {
    UiManager* ui = hud_.get();
    // The fall starts before conclude is awaited, while the winner's cheer is part of the cue in
    // winplayer.
    play(animator(), "die1", 1);
    co_await attempt.conclude(Result::Lost, {.cue = [] { SoundManager::play("lose"); },
                                             .delay = kPanelDelay,
                                             .panel = ui ? ui->losepanel : nullptr});
}

} // namespace game

/*
 * Carries one marble from its throw to its outcome. The first ground contact sets stop and starts
 * a delayed brake; update then waits for the forward motion to end, takes the marble out of play
 * and asks the launcher for another. Entering the target settles a win and starts its
 * presentation. Both outcomes are settled through the launcher, which the marbles share.
 */
#include "levels/marbles/lvl5marblectr.h"

#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/show.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/marbles/marble_scene.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/services/analytics.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(lvl5marblectr)

void lvl5marblectr::reflect(Reflector<lvl5marblectr>& r) {
    r.field("stop", &lvl5marblectr::stop);
    r.field("onetime", &lvl5marblectr::onetime);
    r.field("timerone", &lvl5marblectr::timerone);
    r.field("finish", &lvl5marblectr::finish);
}

lvl5marbleinstant* lvl5marblectr::launch() {
    // The search is repeated on each call until it succeeds, then the reference is reused. bar and
    // cam work the same way.
    if (!launch_)
        launch_ = Ref<lvl5marbleinstant>(world().findObjectOfType<lvl5marbleinstant>(true));
    return launch_.get();
}

barpwr* lvl5marblectr::bar() {
    if (!bar_) bar_ = Ref<barpwr>(world().findObjectOfType<barpwr>(true));
    return bar_.get();
}

lvl5cammove* lvl5marblectr::cam() {
    if (!cam_) cam_ = Ref<lvl5cammove>(world().findObjectOfType<lvl5cammove>(true));
    return cam_.get();
}

void lvl5marblectr::start() {
    Analytics::customEvent("Marble Game");
    Time::setTargetFrameRate(60);
    v = Vec3(0);
    rig = Ref<Rigidbody>(getComponent<Rigidbody>());
}

void lvl5marblectr::onCollisionEnter(const Collision& c) {
    // timerone makes later bounces return here, so the brake and the loss check are started once
    // per marble.
    if (timerone || !c.gameObject || !c.gameObject->compareTag(marble_scene::kGroundTag)) return;
    timerone = true;
    stop = true;
    startRoutine(stopmarble());
    lvl5marbleinstant* l = launch();
    // i counts the marbles spawned so far, this one included, so equality means the last marble
    // has missed. One that already reached the target is exempt.
    if (l && l->i == lvl5marbleinstant::kMarbles && !finish) l->decideLose();
}

Routine lvl5marblectr::stopmarble() {
    co_await wait(2.0f);
    // The body is tested after the wait, since two seconds have passed since the landing.
    if (rig) {
        rig->setVelocity(Vec3(0));
        // Without this a braked marble keeps rolling on its spin.
        rig->setAngularVelocity(Vec3(0));
        rig->drag = kBrakeDrag;
    }
    Log::info("entre 000000000000000");
}

void lvl5marblectr::update() {
    // A forward speed of exactly zero passes as well as a backward one. A marble that bounces back
    // is therefore done before the brake, and one still rolling forward is done once the brake
    // zeroes its velocity.
    if (!stop || onetime || !rig || rig->velocity().z > 0) return;
    onetime = true;
    // The bar and the camera find their marble by tag, so this one must give it up before the next
    // spawns, or they could pick it again.
    gameObject().setTag(marble_scene::kOutOfPlayTag);
    lvl5marbleinstant* l = launch();
    if (l && l->i < lvl5marbleinstant::kMarbles && !finish) {
        // Clearing insmarble lets the launcher spawn on its next update, and clearing stop sets
        // the bar sweeping again. After the last marble or a win neither happens, so the bar stays
        // frozen.
        l->insmarble = false;
        if (barpwr* b = bar()) b->stop = false;
    }
}

void lvl5marblectr::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(marble_scene::kTargetTag)) return;
    lvl5marbleinstant* l = launch();
    // After a loss, or a second entry, nothing changes: the first result holds.
    if (!l || !l->decideWin()) return;
    // Keeps update from calling for another marble after the win, and keeps a later ground contact
    // from asking for a loss.
    finish = true;
    if (lvl5cammove* c = cam()) c->followmbl = true;
    startRoutine(winplayer());
}

UiManager* lvl5marblectr::hud() {
    lvl5marbleinstant* l = launch();
    return l ? l->hud() : nullptr;
}

Routine lvl5marblectr::winplayer() {
    lvl5marbleinstant* l = launch();
    if (!l) co_return;
    UiManager* ui = hud();
    Ref<UiManager> shown(ui);
    // The win was already settled in onTriggerEnter; this presents it. Without a HUD the sound
    // still plays, but no panel is passed.
    co_await l->attempt.conclude(Result::Won, {.cue =
                                                   [shown] {
                                                       if (shown) {
                                                           show(shown->wineffet, true);
                                                           shown->startcount = false;
                                                       }
                                                       SoundManager::play("win");
                                                   },
                                               .delay = 5.0f,
                                               .panel = ui ? ui->winpanel : nullptr});
}

} // namespace game

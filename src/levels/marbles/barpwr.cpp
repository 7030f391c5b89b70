/*
 * Sweeps a fill fraction up and down, derives the marker's position from it, and turns that
 * position into a throwing force when the shot is released. A release sets stop, which freezes the
 * sweep and refuses further shots until lvl5marblectr clears it for the next marble.
 */
#include "levels/marbles/barpwr.h"

#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "levels/marbles/marble_scene.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(barpwr)

void barpwr::reflect(Reflector<barpwr>& r) {
    r.field("powertime", &barpwr::powertime);
    r.field("timeat", &barpwr::timeat);
    r.field("starttime", &barpwr::starttime);
    r.field("backtoback", &barpwr::backtoback);
    r.field("stop", &barpwr::stop);
    r.field("rec", &barpwr::rec);
    r.field("coins", &barpwr::coins);
    r.field("t", &barpwr::t);
    r.field("coinspanel", &barpwr::coinspanel);
    r.field("rewardpanel", &barpwr::rewardpanel);
    r.field("effect", &barpwr::effect);
    r.method("multicoins", &barpwr::multicoins);
    r.routine("goreward", &barpwr::goreward);
    r.requireSet("rec", &barpwr::rec);
    r.require([](const Component& c) -> std::string {
        float p = static_cast<const barpwr&>(c).powertime;
        // update divides by powertime, so zero would give no usable fill.
        return p > 0 ? "" : "field 'powertime' must be above 0 seconds, is " + std::to_string(p);
    });
    r.require([](const Component& c) -> std::string {
        return c.gameObject().getComponent<Image>() ? "" : "needs an Image on its object";
    });
}

void barpwr::start() {
    img = Ref<Image>(getComponent<Image>());
}

void barpwr::update() {
    if (stop || !img) return;
    float dt = Time::deltaTime();
    float fill = img->fillAmount();
    // backtoback picks the direction: while false timeat grows, while true it shrinks. With
    // powertime 1, timeat 0.25 gives a fill of 0.25.
    if (fill < 0 || !backtoback) {
        if (fill <= 1 && !backtoback) {
            timeat += dt;
            img->setFillAmount(timeat / powertime);
        }
        if (img->fillAmount() >= 1) {
            backtoback = true;
            // Drops any overshoot past the top, so emptying starts from exactly full.
            timeat = powertime;
        }
    } else if (backtoback) {
        timeat -= dt;
        img->setFillAmount(timeat / powertime);
        if (img->fillAmount() <= 0) backtoback = false;
    }
    // A fill of 0.5 puts the marker at 330.
    if (rec) rec->anchoredPosition.x = img->fillAmount() * kTrack;
}

Vec3 barpwr::throwForce(float x) {
    // Both limits are exclusive, so 264 and 396 themselves throw straight. In fill terms the
    // straight zone is 0.4 to 0.6; a marker at 200 goes left with a sideways force and a randomly
    // drawn forward one.
    if (x < kStraightLo)
        return {static_cast<float>(Random::range(-100, -150)), 100,
                static_cast<float>(Random::range(800, 1050))};
    if (x > kStraightHi)
        return {static_cast<float>(Random::range(100, 150)), 100,
                static_cast<float>(Random::range(800, 1050))};
    return {10, 100, 1000};
}

void barpwr::multicoins() {
    // Only the marble waiting at the launch point carries the tag: with none
    // (a missed marble just put out of play, the next not yet spawned) a
    // release must not throw the old one again.
    GameObject* m = world().findWithTag(marble_scene::kMarbleTag);
    rig = Ref<Rigidbody>(m ? m->getComponent<Rigidbody>() : nullptr);
    if (!rig || stop) return;
    auto* launch = world().findObjectOfType<lvl5marbleinstant>(true);
    if (launch && launch->decided()) return;
    // Set before the throw, so a second press returns at the check above.
    stop = true;
    // Without a marker the position comes from the fill. With neither it is 0, which counts as a
    // left throw.
    float x = rec ? rec->anchoredPosition.x : img ? img->fillAmount() * kTrack : 0;
    // A kinematic body does not respond to forces, so this has to come before addForce.
    rig->setKinematic(false);
    rig->addForce(throwForce(x), ForceMode::Force);
    if (auto* cam = world().findObjectOfType<lvl5cammove>(true)) cam->followmbl = true;
    startRoutine(goreward());
}

Routine barpwr::goreward() {
    co_await wait(2.0f);
}

} // namespace game

/*
 * Hands out marbles one at a time and holds the result of the play. insmarble means a marble has
 * been issued; when lvl5marblectr clears it after a miss, the next update spawns another until
 * kMarbles have been used. Wins and losses both pass through the shared attempt, which accepts the
 * first. A loss is presented here by dieplayer, a win by the marble that scored it.
 */
#include "levels/marbles/lvl5marbleinstant.h"

#include "core/HudLink.h"
#include "core/SoundManager.h"
#include "core/UiManager.h"
#include "core/show.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/marble_scene.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "services/mobile_ads_script.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(lvl5marbleinstant)

namespace marble_launch {
// The template's contract: what every spawned marble needs to play.
std::string templateProblem(const GameObject& m) {
    // The checks run in order and the first failure is returned; an empty string means the
    // template is usable.
    if (!m.getComponent<lvl5marblectr>()) return "field 'mrbl': the marble needs a lvl5marblectr";
    auto* rb = m.getComponent<Rigidbody>();
    if (!rb) return "field 'mrbl': the marble needs a Rigidbody";
    // A non-kinematic marble would be moved by physics as soon as it spawned, and MarbleFeedback
    // would take it for thrown.
    if (!rb->isKinematic())
        return "field 'mrbl': the marble's Rigidbody must start kinematic (it waits to be thrown)";
    // Without a collider the marble would get neither the ground contact nor the target entry that
    // decide its outcome.
    if (!m.getComponent<Collider>()) return "field 'mrbl': the marble needs a collider";
    if (!m.compareTag(marble_scene::kMarbleTag))
        return std::string("field 'mrbl': the marble must be tagged '") + marble_scene::kMarbleTag +
               "'";
    return {};
}
} // namespace marble_launch

void lvl5marbleinstant::reflect(Reflector<lvl5marbleinstant>& r) {
    r.field("insmarble", &lvl5marbleinstant::insmarble);
    r.field("lose", &lvl5marbleinstant::lose);
    r.field("win", &lvl5marbleinstant::win);
    r.field("onetime", &lvl5marbleinstant::onetime);
    r.field("mrbl", &lvl5marbleinstant::mrbl);
    r.field("i", &lvl5marbleinstant::i);
    r.field("mrbimg", &lvl5marbleinstant::mrbimg);
    r.requireSet("mrbl", &lvl5marbleinstant::mrbl);
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const lvl5marbleinstant&>(c);
        // An unset template is left to requireSet above, and this test keeps the null reference
        // from being dereferenced.
        return self.mrbl ? marble_launch::templateProblem(*self.mrbl) : "";
    });
    r.require([](const Component& c) -> std::string {
        auto& icons = static_cast<const lvl5marbleinstant&>(c).mrbimg;
        // The size is checked first because the loop below indexes up to kMarbles - 1.
        if (icons.size() < kMarbles)
            return "field 'mrbimg' needs " + std::to_string(kMarbles) +
                   " remaining-marble icons, has " + std::to_string(icons.size());
        for (size_t k = 0; k < kMarbles; ++k)
            if (!icons[k]) return "field 'mrbimg': icon " + std::to_string(k) + " is not set";
        return {};
    });
    r.require(needsHud);
    r.require([](const Component& c) {
        return marble_scene::needsTagged(c, marble_scene::kGroundTag, "a floor");
    });
    r.require([](const Component& c) {
        return marble_scene::needsTagged(c, marble_scene::kTargetTag, "a target trigger");
    });
}

UiManager* lvl5marbleinstant::hud() {
    return hud_.get();
}

bool lvl5marbleinstant::decideWin() {
    // A refused settle leaves win untouched and returns false, which tells the marble to skip its
    // win sequence. decideLose follows the same pattern.
    if (!attempt.settle(Result::Won)) return false;
    win = true;
    return true;
}

bool lvl5marbleinstant::decideLose() {
    if (!attempt.settle(Result::Lost)) return false;
    lose = true;
    return true;
}

void lvl5marbleinstant::start() {
    spawn();
}

void lvl5marbleinstant::spawn() {
    // insmarble becomes true in the first pass, so a call issues at most one marble. On the third,
    // i is 2 on entry: icon 2 is hidden and i becomes 3.
    while (!insmarble && i < kMarbles) {
        if (static_cast<size_t>(i) < mrbimg.size()) show(mrbimg[static_cast<size_t>(i)], false);
        insmarble = true;
        ++i;
        // The turn is already counted here, so a missing template ends the loop instead of
        // repeating it.
        if (!mrbl) continue;
        GameObject* m = instantiate(*mrbl, transform().position(), Quat(1, 0, 0, 0));
        m->setActive(true); // the template waits inactive
    }
}

void lvl5marbleinstant::update() {
    spawn();
    // lose may come from a marble's last miss or from the HUD check below; in the latter case the
    // sequence starts on the next frame. onetime keeps it from starting again while lose stays
    // true.
    if (lose && !onetime) {
        onetime = true;
        startRoutine(dieplayer());
    }
    UiManager* ui = hud();
    // A HUD count at or below zero loses even with marbles left. The call repeats on later frames,
    // but settle refuses it once a result stands.
    if (ui && ui->t <= 0 && !win) decideLose();
}

Routine lvl5marbleinstant::dieplayer() {
    UiManager* ui = hud();
    // The HUD is optional: without it the loss is still concluded, with a null panel.
    if (ui) ui->startcount = false;
    co_await attempt.conclude(Result::Lost,
                              {.cue = [] { SoundManager::play("lose"); },
                               .delay = 5.0f,
                               // Started straight into the level there may be no ads
                               // object: the lose panel shows all the same.
                               .reveal =
                                   [] {
                                       if (GameObject* ads = world().find("AdManager"))
                                           if (auto* script = ads->getComponent<MobileAdsScript>())
                                               script->ShowInterstitial();
                                   },
                               .panel = ui ? ui->losepanel : nullptr});
}

} // namespace game

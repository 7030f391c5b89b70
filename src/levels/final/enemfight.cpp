/*
 * Drives the opponent's side of the duel from a few flags. While fight is set, each update starts
 * the kicking routine, which lowers the contestant's bar found below mnplayer; once fight is off
 * and die is set, the fall animation plays instead.
 */
#include "levels/final/enemfight.h"

#include "levels/final/endplayerctr.h"
#include "levels/final/kickrounds.h"
#include "levels/final/strengthbar.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(enemfight)

void enemfight::reflect(Reflector<enemfight>& r) {
    r.field("mnplayer", &enemfight::mnplayer);
    r.field("kick", &enemfight::kick);
    r.field("fight", &enemfight::fight);
    r.field("die", &enemfight::die);
    r.field("win", &enemfight::win);
    r.method("kicking", &enemfight::kicking);
}

void enemfight::start() {
    if (auto* p = world().findObjectOfType<endplayerctr>(true))
        mnplayer = Ref<Transform>(&p->transform());
}

void enemfight::update() {
    if (fight) {
        // Ends at once while a kick is under way: one kick each 0.6 s.
        startRoutine(keppkicking());
    } else if (die) {
        // Marks a kick as under way, so a kicking routine started after the fall ends at once.
        kick = true;
        if (auto* a = gameObject().getComponentInChildren<Animator>()) a->play("die1");
    }
}

void enemfight::kicking() {
    startRoutine(keppkicking());
}

Routine enemfight::keppkicking() {
    // The bar is looked up through a callback, which gives null while mnplayer is unset.
    return kickRounds(
        gameObject(), kick, die, win,
        [this] { return mnplayer ? strengthBar(*mnplayer, kContestantBarPath) : nullptr; },
        [] { return Random::range(kMinDamage, kMaxDamage); });
}

} // namespace game

/*
 * Copies the stored number onto the contestant's label, then polls the launcher each frame and
 * starts one animation for the result.
 */
#include "levels/marbles/MarbleContestant.h"

#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/animation/animator.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(MarbleContestant)

void MarbleContestant::reflect(Reflector<MarbleContestant>& r) {
    r.field("winState", &MarbleContestant::winState);
    r.field("loseState", &MarbleContestant::loseState);
    r.field("playerNumber", &MarbleContestant::playerNumber);
}

void MarbleContestant::start() {
    if (playerNumber) playerNumber->text = Prefs::getString("cNumber");
    launch_ = Ref<lvl5marbleinstant>(world().findObjectOfType<lvl5marbleinstant>(true));
}

void MarbleContestant::update() {
    // Nothing plays while the launcher is undecided or was not found. Once a result exists,
    // reacted_ is set before the animation starts, so later frames do not restart it.
    if (reacted_ || !launch_ || !launch_->decided()) return;
    reacted_ = true;
    // The model shown is the character chosen in the shop.
    if (auto* a = gameObject().getComponentInChildren<Animator>())
        a->play(launch_->win ? winState : loseState);
}

} // namespace game

/*
 * Counts a basket for each collider that enters the trigger, adding to the static score that
 * Basketball shows and stores. Each entry starts its own routine for the panel, so the physics
 * callback returns without waiting.
 */
#include "bonus/Hoop.h"

#include "bonus/Basketball.h"
#include "bonus/BonusMenus.h"
#include "core/show.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Hoop)

void Hoop::reflect(Reflector<Hoop>& r) {
    r.field("effect", &Hoop::effect);
    r.field("levelComplete", &Hoop::levelComplete);
    r.routine("gameComplete", &Hoop::gameComplete);
    r.requireSet("levelComplete", &Hoop::levelComplete);
    r.require(needsTriggerCollider);
}

void Hoop::onTriggerEnter(Collider&) {
    // The score is final once the game is over.
    if (Basketball::gameOver) return;
    Basketball::score += 1;
    // The effect may be left unset, unlike levelComplete, which reflect requires.
    if (effect) {
        GameObject* fx =
            instantiate(*effect, transform().position() + Vec3(0, 0, 0.85f), Quat(1, 0, 0, 0));
        fx->setActive(true);
    }
    startRoutine(gameComplete());
}

Routine Hoop::gameComplete() {
    co_await wait(1.0f);
    show(levelComplete, true);
}

} // namespace game

#include "bonus/Hoop.h"

#include "bonus/Basketball.h"
#include "core/show.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace game {
using namespace ls;

LS_REGISTER_COMPONENT(Hoop)

void Hoop::reflect(Reflector<Hoop>& r) {
    r.field("effect", &Hoop::effect);
    r.field("levelComplete", &Hoop::levelComplete);
    r.routine("gameComplete", &Hoop::gameComplete);
    r.requireSet("levelComplete", &Hoop::levelComplete);
    r.require([](const Component& c) -> std::string {
        auto* col = c.gameObject().getComponent<Collider>();
        return col && col->isTrigger() ? "" : "needs a trigger collider on its object";
    });
}

void Hoop::onTriggerEnter(Collider&) {
    // The score is final once the game is over.
    if (Basketball::gameOver) return;
    Basketball::score += 1;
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

/*
 * Shows bridge progress by switching the first child of each dot on or off. Every call to mark
 * sets all dots afresh from the count, so start clears them with 0 and later calls need no memory
 * of earlier ones.
 */
#include "levels/glassbridge/BridgeProgress.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(BridgeProgress)

void BridgeProgress::reflect(Reflector<BridgeProgress>& r) {
    r.require([](const Component& c) -> std::string {
        for (Transform* dot : c.transform().children())
            if (!dot->child(0)) return "dot '" + dot->gameObject().name() + "' has no lit look";
        return {};
    });
}

void BridgeProgress::start() {
    mark(0);
}

void BridgeProgress::mark(int crossed) {
    int i = 0;
    // With crossed at 2, indices 0 and 1 pass the test and light up, and index 2 onward goes dark.
    for (Transform* dot : transform().children())
        if (Transform* lit = dot->child(0)) lit->gameObject().setActive(i++ < crossed);
}

void BridgeProgress::markInScene(int crossed) {
    if (auto* p = world().findObjectOfType<BridgeProgress>(true)) p->mark(crossed);
}

} // namespace game

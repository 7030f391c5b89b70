/*
 * Runs one fighter's kicks as a coroutine that watches the caller's flags by reference. They are
 * tested between kicks, so a fall or win during the wait still lets that kick run out its time.
 */
#include "levels/final/kickrounds.h"

#include <string>

#include "levels/final/strengthbar.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"

namespace game {
using namespace ls;

Routine kickRounds(GameObject& kicker, bool& kick, const bool& die, const bool& win,
                   std::function<Image*()> target, std::function<float()> damage) {
    while (!kick && !die && !win) {
        kick = true;
        int n = Random::range(1, 4);
        if (auto* a = kicker.getComponentInChildren<Animator>()) {
            a->playFrom("kick" + std::to_string(n), 0); // every kick from its start
            a->setSpeed(2);
        }
        // The bar is looked up again for each kick, and damage is drawn only when there is one.
        if (Image* bar = target()) lowerBar(bar, damage());
        co_await wait(kKickSeconds);
        kick = false;
    }
}

} // namespace game

// The pause screen's Home in the game's own way: the challenge's Home
// button (its loading screen and interstitial) where the scene has a HUD,
// otherwise a plain load of the menu.
#include "core/UiManager.h"
#include "core/navigation.h"
#include "platform/app/pause.h"

namespace game {
using namespace ls;

namespace pause_home {
[[maybe_unused]] const bool registered = [] {
    Pause::setHomeAction([] {
        if (UiManager::instance)
            UiManager::instance->HomeButton();
        else if (!navigationStarted())
            sceneManager().loadScene(0);
    });
    return true;
}();
} // namespace pause_home

} // namespace game

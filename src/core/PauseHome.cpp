// The pause screen's Home in the game's own way: the challenge's Home
// button (its loading screen and interstitial) where the scene has a HUD,
// otherwise a plain load of the menu.
#include "core/PauseHome.h"

#include "core/UiManager.h"
#include "core/navigation.h"
#include "platform/core/scene_manager.h"

namespace game {
using namespace ls;

void pauseHome() {
    if (UiManager::instance)
        UiManager::instance->HomeButton();
    else if (!navigationStarted())
        sceneManager().loadScene(0);
}

} // namespace game

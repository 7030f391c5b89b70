// The pause screen's Home in the game's own way: the challenge's Home
// button (its loading screen and interstitial) where the scene has a HUD,
// otherwise a plain load of the menu.
#pragma once

namespace game {

void pauseHome();

} // namespace game

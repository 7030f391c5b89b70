// Pause: the player's pause. When the window loses focus or is minimised
// (or the app goes to the background), or the player presses Escape or a
// controller's Start in play, the game pauses within the frame: the game
// clock stands still (countdowns, routines, tweens, physics, animation),
// every sound holds where it is, and the pause screen shows. Only its
// Resume plays on; regaining focus does not. What was pressed while paused,
// the press on Resume included, never reaches the game. Preferences are not
// touched, so nothing is lost if the process is killed while paused.
//
// Trace: {"k":"pause","value":true,"reason":"focus"|"escape"|"gamepad"} and
// {"k":"pause","value":false,"reason":"resume"|"home"|"scene"}.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/module.h"

namespace ls {

namespace Pause {
bool paused();
// No-op when paused already.
void pause(const std::string& reason);
void resume(const std::string& reason = "resume");
// The pause screen's Home: plays on, then runs the home action (by default
// an immediate load of build index 0, the menu). The game sets its own
// (its loading screen, its ads).
void goHome();
void setHomeAction(std::function<void()> action);
// Whether Escape and Start pause the active scene: every scene but the
// menu (build index 0). Losing focus pauses every scene.
bool inPlay();
} // namespace Pause

// Turns focus events, Escape and Start into pauses.
std::unique_ptr<Module> makePauseModule();

} // namespace ls

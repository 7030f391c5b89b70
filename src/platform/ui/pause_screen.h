// PauseScreen: the screen a paused game shows, built from the engine's own
// widgets at the root of the current scene ("/PauseScreen"), over every
// other canvas. A full-screen shade takes every press, so nothing of the
// game below can be touched while it is up.
//   /PauseScreen/Card/Title    "Paused" under a pause sign (two bars)
//   /PauseScreen/Card/Resume   plays on
//   /PauseScreen/Card/Home     leaves for the menu (left out where the
//                              scene is the menu itself)
#pragma once

#include <functional>

#include "platform/core/object.h"

namespace ls {

class GameObject;

namespace PauseScreen {
constexpr const char* kRoot = "PauseScreen";
constexpr int kSortOrder = 1000; // over the game's canvases, under the ads overlay

// Builds the screen in the current scene; the buttons call back.
GameObject* create(std::function<void()> onResume, std::function<void()> onHome);
} // namespace PauseScreen

} // namespace ls

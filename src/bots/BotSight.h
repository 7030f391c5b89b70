// What a bot can see of the level design: whether an object is on screen.
#pragma once

#include "platform/core/world.h"

namespace game {

// The object at this scene path exists and is shown.
inline bool shownOnScreen(const char* path) {
    ls::GameObject* g = ls::world().findPath(path);
    return g && g->activeInHierarchy();
}

} // namespace game

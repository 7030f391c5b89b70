// What a bot can see of the level design: whether an object is on screen.
#pragma once

#include <string_view>

#include "platform/core/world.h"

namespace game {

// The object at this scene path exists and is shown.
inline bool shownOnScreen(std::string_view path) {
    ls::GameObject* g = ls::world().findPath(path);
    return g && g->activeInHierarchy();
}

} // namespace game

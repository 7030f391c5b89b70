// What a bot can see of the level design: whether an object is on screen,
// and where.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/world.h"
#include "platform/input/screen_locator.h"

namespace game {

// The object at this scene path exists and is shown.
inline bool shownOnScreen(std::string_view path) {
    ls::GameObject* g = ls::world().findPath(path);
    return g && g->activeInHierarchy();
}

// Where the object at this scene path is on screen, shown or not; none when
// it is missing or no locator places it.
inline std::optional<ls::Vec2> screenPoint(std::string_view path) {
    ls::GameObject* g = ls::world().findPath(path);
    return g ? ls::ScreenLocators::locate(*g) : std::nullopt;
}

} // namespace game

// Where an object is on screen, for scripts and bots that click a button or
// tap a 3D object. Modules that know (UI for rect transforms, rendering for
// world objects) register a locator; the first that answers wins.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.h"

namespace ls {

class GameObject;

using ScreenLocator = std::function<std::optional<Vec2>(GameObject&)>;

namespace ScreenLocators {
// Lower priority runs first.
void add(int priority, ScreenLocator locator);
std::optional<Vec2> locate(GameObject& obj);
void clear();
} // namespace ScreenLocators

} // namespace ls

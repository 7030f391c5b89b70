// Lets scripts and bots `tap` a 3D object: the screen point of its
// collider's centre (or its position) through the main camera.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace ls {

class GameObject;

std::optional<Vec2> locateColliderOnScreen(GameObject& obj);

} // namespace ls

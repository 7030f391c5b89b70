// The shape a collider asks the physics world for, in the collider's local
// space before the object's scale is applied. Keeps Bullet out of the
// component headers.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace ls {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Hull };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};   // Box
    float radius = 0.5f;      // Sphere, Capsule
    float height = 2;         // Capsule: end to end, caps included
    int axis = 1;             // Capsule: 0 = X, 1 = Y, 2 = Z
    std::vector<Vec3> points; // Hull
};

} // namespace ls

// Static physics queries on the running physics world.
#pragma once

#include <limits>

#include "platform/core/camera.h"
#include "platform/core/math.h"

namespace ls {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr; // valid until the collider is destroyed
    Vec3 point{0};                // world space
    Vec3 normal{0};               // unit, world space
    float distance = 0;           // units from the ray's origin
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr int kAllLayers = ~0;

// The nearest enabled collider (triggers included) along the ray within
// maxDistance (units; infinity allowed) whose object's layer n has bit n set
// in layerMask. A zero or non-finite direction logs one error and misses.
bool raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kAllLayers);

Vec3 gravity(); // units/s²
void setGravity(Vec3 g);

// Pushes transform moves of colliders and kinematic bodies to the world now
// (queries do this themselves).
void syncTransforms();

} // namespace Physics

} // namespace ls

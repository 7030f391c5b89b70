// What a contact hook receives about the other side of a touching pair.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace ls {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};        // world space, on the other collider's surface
    Vec3 normal{0};       // unit, pointing from the other collider toward this one
    float separation = 0; // units; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Pointers are valid during the hook only: keep a Ref to hold on to them.
struct Collision {
    GameObject* gameObject = nullptr;   // the other collider's object
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, or null
    Vec3 relativeVelocity{0};           // units/s: this body's velocity minus the other's
    std::vector<ContactPoint> contacts; // empty in onCollisionExit
};

} // namespace ls

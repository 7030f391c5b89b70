// ColliderPointer: press, release and leave hooks on colliders under the
// primary pointer, seen through the main camera. A press goes to the
// collider under the pointer as it goes down (unless the UI took it); the
// release goes to the collider that got the press, wherever the pointer is;
// leave goes to the collider the pointer was over once it is no longer over
// it, held or not. A resting, unpressed pointer is not looked at: a collider
// sliding away from under it gets its leave when the pointer next moves.
#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Collider;
class PhysicsWorld;

class ColliderPointer {
public:
    void update(PhysicsWorld& world);

private:
    Ref<Collider> over_;
    Ref<Collider> pressed_;
    Vec2 lastPosition_{-1, -1};
};

} // namespace ls

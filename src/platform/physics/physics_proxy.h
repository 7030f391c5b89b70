// PhysicsProxy: one Bullet collision object and the colliders it stands for.
// Internal to the physics module; only physics_world.cpp includes Bullet
// through it.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Collider;
class Rigidbody;
class Transform;

// Broadphase groups: which pairs Bullet looks at (see PhysicsWorld's filter).
enum ProxyGroup : int {
    kGroupDynamic = 1,   // a dynamic body
    kGroupKinematic = 2, // a kinematic body, or a trigger riding on a body
    kGroupStatic = 4,    // colliders with no body
    kGroupTrigger = 8,   // added to the above when the proxy is a trigger
};

struct PhysicsProxy {
    enum class Kind {
        Loose, // one collider with its own object: static, or a trigger riding on a body
        Body,  // a Rigidbody with its (solid) colliders as compound children
    };
    // What each step reads of every proxy comes first, together.
    Kind kind = Kind::Loose;
    bool inWorld = false;
    bool trigger = false;
    bool compound = false;  // root is a btCompoundShape: contacts name the child
    bool kinematic = false; // Body: built kinematic (rebuilt whenever that changes)
    int group = 0;
    Rigidbody* rawBody = nullptr; // `body`, for the hot paths; cleared with it
    std::unique_ptr<btRigidBody> object;
    // What the transform looked like when last pushed or pulled, to notice
    // moves made through the transform. A root body's push reads only up to
    // bodyOffset: the first two cache lines.
    Transform* xf = nullptr; // the collider's (Loose) or the body's transform
    Vec3 lastPosition{0};
    Quat lastRotation{1, 0, 0, 0};
    Vec3 lastScale{1};
    // Body: where Bullet's object sits in the body's frame (identity but for
    // a kinematic body whose one shape is off its origin).
    btTransform bodyOffset = btTransform::getIdentity();
    bool offsetTurns = false; // bodyOffset turns as well as shifts
    uint32_t lastVersion = 0; // Body with a parent: the world version last pushed or pulled
    Mat4 lastMatrix{0};       // of a transform with a parent

    Ref<Rigidbody> body;              // Body: the owner; Loose: the body it rides on, if any
    std::vector<Ref<Collider>> parts; // index = compound child index (Loose: one)
    std::vector<Collider*> raw;       // same, as pointers for the hot paths
    std::vector<std::unique_ptr<btCollisionShape>> shapes; // children, then root
    btCollisionShape* root = nullptr;
    size_t slot = 0;           // place in the physics world's proxy list
    btVector3 offset{0, 0, 0}; // Loose: the collider's centre in the object's frame, scaled

    // The body goes before the shapes it points at, whatever the field order.
    ~PhysicsProxy() { object.reset(); }

    // From slabs of their own, as Bullet's bodies are (bullet_memory.cpp):
    // the push before each step walks them all in the order they were made.
    static void* operator new(size_t bytes);
    static void operator delete(void* p);

    Collider* colliderAt(int part) const {
        if (part >= 0 && part < static_cast<int>(raw.size())) return raw[static_cast<size_t>(part)];
        return raw.empty() ? nullptr : raw.front();
    }
};

} // namespace ls

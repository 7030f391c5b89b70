// Collider: the base of BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider. A collider belongs to the nearest live Rigidbody on its object
// or above it; without one it is static and follows its transform when moved.
//
// Shape and trigger changes take effect at the next physics step (or the next
// query); switching the component off removes it at once, or after the step
// when done from a contact hook.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/listener_cache.h"

namespace ls {

class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // The live body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;
    // The shape's centre in world space.
    Vec3 worldCenter() const;

    // The shape in local space; bad values are replaced and reported once.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Tells the physics world the shape changed.
    void changed();
    // A size value made safe: |v|, or `fallback` for zero, NaN or infinity,
    // with one error line naming the object and field the first time.
    float safeSize(float v, float fallback, const char* field) const;

    bool isTrigger_ = false;
    Vec3 center_{0};

private:
    friend class PhysicsWorld;
    PhysicsProxy* proxy_ = nullptr; // set by the physics world while built
    int part_ = 0;                  // child index in the proxy's shape
    bool builtTrigger_ = false;     // the trigger flag the proxy was built with
    ListenerCache listeners_;
    bool inWorld_ = false; // between onEnable and onDisable
    mutable bool warned_ = false;
};

} // namespace ls

// Rigidbody: puts its object under the physics world's control. Dynamic
// bodies move their transform after each step; kinematic ones follow their
// transform. May be added at run time: it takes over from the next step.
//
// Forces integrate semi-implicitly over one 0.02 s step: v += F·dt/m, then
// x += v·dt. Drag slows by v ← v / (1 + drag·dt) each step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/physics/listener_cache.h"

namespace ls {

struct PhysicsProxy;

enum class ForceMode {
    Force,          // N: Δv = F·dt/m over the one step it is applied in
    Acceleration,   // units/s²: Δv = a·dt
    Impulse,        // N·s: Δv = I/m
    VelocityChange, // units/s: Δv = v
};

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
    LS_COMPONENT(Rigidbody)
public:
    static void reflect(Reflector<Rigidbody>& r);

    float drag = 0;            // 1/s
    float angularDrag = 0.05f; // 1/s

    float mass() const { return mass_; } // kg
    void setMass(float kg);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void setFreezeRotation(bool on);
    // Sweeps a sphere inside the body along each step's motion, so a body
    // faster than its own size per step stops at thin walls instead of
    // passing through them. Costs a sweep per fast step: for balls and
    // projectiles, not crowds.
    bool continuousCollision() const { return continuousCollision_; }
    void setContinuousCollision(bool on);

    Vec3 velocity() const { return velocity_; } // units/s
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; } // radians/s, world axes
    void setAngularVelocity(Vec3 w);

    // Ignored on kinematic bodies (checked when the step applies it).
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
    // Wakes a body that went to sleep at rest.
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void changed(bool rebuild);

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Something below was set since the last step: the step's pass over the
    // bodies reads the rest only then.
    bool queued_ = false;
    int constraints_ = FreezeNone;
    bool continuousCollision_ = false;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    // Accumulated until the next step: velocity and spin changes, and the
    // forces and torques that act over that step.
    Vec3 pendingDv_{0}, pendingForce_{0};
    Vec3 pendingDw_{0}, pendingTorque_{0};
    bool velocitySet_ = false, angularSet_ = false;
    PhysicsProxy* proxy_ = nullptr;
    bool warnedMass_ = false;
    ListenerCache listeners_;
    bool inWorld_ = false; // between onEnable and onDisable
};

} // namespace ls

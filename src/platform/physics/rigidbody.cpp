/*
 * Holds a body's settings and queues motion for the physics world. Setting changes go out through
 * changed(), while velocities, forces and torques collect in pending fields, with queued_ telling
 * the next step to read them. Order matters: setVelocity discards linear pushes queued before it,
 * and pushes added after it count on top. Vectors with a NaN or infinity are logged and dropped
 * before they touch any state.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/finite.h"
#include "platform/physics/physics_world.h"

namespace ls {

LS_COMPONENT_TYPE(Rigidbody)

namespace {
// A non-finite vector logs one line naming the body; the caller drops it.
bool usable(const Rigidbody& rb, const Vec3& v, const char* what, const char* outcome) {
    if (isFinite(v)) return true;
    Log::error("Rigidbody " + rb.gameObject().path() + ": " + what + " must be finite; " + outcome);
    return false;
}
} // namespace

// Properties go through their setters, so a written value is masked or checked and reaches the
// world; the two drags are plain fields with no one to notify.
void Rigidbody::reflect(Reflector<Rigidbody>& r) {
    r.property("mass", &Rigidbody::mass, &Rigidbody::setMass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    r.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic);
    r.property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints);
    r.property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation);
    r.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    r.property("continuousCollision", &Rigidbody::continuousCollision,
               &Rigidbody::setContinuousCollision);
}

void Rigidbody::changed(bool rebuild) {
    // Edits made while disabled need no call, because onEnable asks for a rebuild anyway.
    if (!inWorld_) return;
    if (auto* w = PhysicsWorld::instance()) w->bodyChanged(*this, rebuild);
}

void Rigidbody::setMass(float kg) {
    // Stored unchecked; addForce counts a mass that is not positive and finite as 1.
    mass_ = kg;
    warnedMass_ = false;
    changed(true);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    changed(false);
}

void Rigidbody::setKinematic(bool on) {
    // Setting the same value again must not wipe queued pushes or rebuild the body.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // Nothing queued while kinematic carries over into the first free step.
    pendingDv_ = pendingForce_ = pendingDw_ = pendingTorque_ = Vec3(0);
    velocitySet_ = angularSet_ = queued_ = false;
    changed(true);
}

void Rigidbody::setConstraints(int bits) {
    // Bits outside the enum are dropped: 0xFF becomes 126.
    constraints_ = bits & FreezeAll;
    changed(false);
}

void Rigidbody::setFreezeRotation(bool on) {
    // With only FreezePositionX set (2), on gives 2 | 112 = 114. Off clears all three rotation
    // bits, even one that was set singly.
    setConstraints(on ? constraints_ | FreezeRotation : constraints_ & ~FreezeRotation);
}

void Rigidbody::setContinuousCollision(bool on) {
    continuousCollision_ = on;
    changed(false);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!usable(*this, v, "velocity", "unchanged")) return;
    velocity_ = v;
    velocitySet_ = true;
    queued_ = true;
    pendingDv_ = pendingForce_ = Vec3(0);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!usable(*this, w, "angular velocity", "unchanged")) return;
    angularVelocity_ = w;
    angularSet_ = true;
    queued_ = true;
    pendingDw_ = pendingTorque_ = Vec3(0);
}

// With mass 2 and f = 10, Force queues 10, Acceleration queues 20 (the step's division by mass
// gives 10 back), Impulse adds 5 to the velocity change and VelocityChange adds 10.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!usable(*this, f, "force", "ignored")) return;
    if (isKinematic_) return; // a kinematic body is moved, not pushed
    float m = mass_ > 0 && std::isfinite(mass_) ? mass_ : 1;
    queued_ = true;
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += f;
        break;
    case ForceMode::Acceleration:
        pendingForce_ += f * m;
        break;
    case ForceMode::Impulse:
        pendingDv_ += f / m;
        break;
    case ForceMode::VelocityChange:
        pendingDv_ += f;
        break;
    }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!usable(*this, t, "torque", "ignored")) return;
    if (isKinematic_) return;
    // World axes. Force and acceleration act through the body's inertia over
    // the next step; impulse and velocity change add to ω (radians/s) as given.
    queued_ = true;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
        pendingTorque_ += t;
        break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
        pendingDw_ += t;
        break;
    }
}

void Rigidbody::wakeUp() {
    if (auto* w = PhysicsWorld::instance()) w->wake(*this);
}

// Without a world the answer is false.
bool Rigidbody::isSleeping() const {
    auto* w = PhysicsWorld::instance();
    return w && w->bodySleeping(*this);
}

void Rigidbody::onEnable() {
    inWorld_ = true;
    if (auto* w = PhysicsWorld::instance()) w->bodyChanged(*this, true);
}

void Rigidbody::onDisable() {
    // From here on changed() stays silent, so a setter on a disabled component cannot bring the
    // body back.
    inWorld_ = false;
    if (auto* w = PhysicsWorld::instance()) w->bodyRemoved(*this);
}

} // namespace ls

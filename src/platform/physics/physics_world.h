// PhysicsWorld: the module that owns the Bullet world. Steps it once per
// fixed step (FramePhase::PhysicsStep), delivers contact hooks after the
// step, runs the pointer hooks on colliders (FramePhase::PointerHooks), and
// answers queries. Components reach it through PhysicsWorld::instance().
//
// Structural changes (bodies and colliders added, removed, made triggers or
// kinematic) requested during a step or a contact hook are applied after it.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/core/module.h"

namespace ls {

class Collider;
class Rigidbody;
struct Ray;
struct RaycastHit;

class PhysicsWorld final : public Module {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The live world, or null (no engine, or a run without physics).
    static PhysicsWorld* instance();

    void run(FramePhase phase) override;
    unsigned phases() const override {
        return phaseBit(FramePhase::PhysicsStep) | phaseBit(FramePhase::PointerHooks);
    }
    void sceneUnloading() override;

    // One step of `dt` seconds: apply changes, push moved transforms, apply
    // forces, step Bullet, pull bodies, drag, then contact hooks.
    void step(float dt);

    bool raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    void syncTransforms();
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Called by the components.
    void colliderChanged(Collider& c);
    void colliderRemoved(Collider& c);
    void bodyChanged(Rigidbody& b, bool rebuild);
    void bodyRemoved(Rigidbody& b);
    bool bodySleeping(const Rigidbody& b) const;
    void wake(Rigidbody& b);

    // Counts, for tests and benchmarks.
    int bulletObjectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ls

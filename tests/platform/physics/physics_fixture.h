// A headless world stepped one 0.02 s physics step per frame, with builders
// for bodies and colliders and a behaviour that records the hooks it gets.
#pragma once

#include <string>
#include <vector>

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/input_feeder.h"
#include "support/test_world.h"

namespace ls::test {

// Records "kind:other" for every contact and pointer hook, in order.
class HookRecorder final : public Behaviour {
    LS_COMPONENT(HookRecorder)
public:
    static void reflect(Reflector<HookRecorder>&) {}
    std::vector<std::string> log;
    std::vector<Collision> collisions;

    void onCollisionEnter(const Collision& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", c); }
    void onTriggerEnter(Collider& c) override { log.push_back("triggerEnter:" + name(c)); }
    void onTriggerStay(Collider& c) override { log.push_back("triggerStay:" + name(c)); }
    void onTriggerExit(Collider& c) override { log.push_back("triggerExit:" + name(c)); }
    void onPointerDown() override { log.push_back("down"); }
    void onPointerUp() override { log.push_back("up"); }
    void onPointerExit() override { log.push_back("exit"); }

    int count(const std::string& entry) const;
    void clear() { log.clear(); }

private:
    static std::string name(Collider& c);
    void note(const char* kind, const Collision& c);
};

class PhysicsFixture {
public:
    PhysicsFixture();
    ~PhysicsFixture();
    // One frame with this input change.
    void frameWith(std::function<void(InputState&)> change) {
        feeder_.next = std::move(change);
        steps(1);
    }
    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }

    // A box of `size` at `pos`; a dynamic body of 1 kg when `body`.
    GameObject* box(const std::string& name, Vec3 pos, Vec3 size, bool body = false);
    GameObject* sphere(const std::string& name, Vec3 pos, float radius, bool body = false);
    // A 20 × 1 × 20 static floor whose top is at y = 0.
    GameObject* floor();
    HookRecorder* record(GameObject* go) { return go->addComponent<HookRecorder>(); }

    // Frames of exactly one physics step each.
    void steps(int n) { tw_.step(n); }
    // Error lines logged so far.
    std::vector<std::string> errors() const;

private:
    GameObject* place(const std::string& name, Vec3 pos, bool body,
                      const std::function<void(GameObject&)>& shape);
    TestWorld tw_;
    InputFeeder feeder_;
};

} // namespace ls::test

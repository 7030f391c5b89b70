/*
 * Implements the shared physics test fixture: it builds named shapes in a test world, records the
 * hooks they hear and gathers logged errors. box and sphere pass their collider setup to place,
 * which does the common work, and floor is a ready-made box.
 */
#include "physics_fixture.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace ls::test {

LS_COMPONENT_TYPE(HookRecorder)

int HookRecorder::count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

std::string HookRecorder::name(Collider& c) {
    return c.gameObject().name();
}

void HookRecorder::note(const char* kind, const Collision& c) {
    log.push_back(std::string(kind) + ":" + c.gameObject->name());
    // Stores a copy, so a test can inspect the contacts after the hook has returned.
    collisions.push_back(c);
}

// A 0.02 s frame matches one fixed physics step.
PhysicsFixture::PhysicsFixture() : tw_([](EngineOptions& o) { o.dt = 0.02; }) {
    tw_.engine().context().addModule(&feeder_);
}

PhysicsFixture::~PhysicsFixture() {
    // The context was given a pointer to a member, so it is taken out before the members are
    // destroyed.
    tw_.engine().context().removeModule(&feeder_);
}

GameObject* PhysicsFixture::place(const std::string& name, Vec3 pos, bool body,
                                  const std::function<void(GameObject&)>& shape) {
    GameObject* go = tw_.create(name);
    go->transform().setPosition(pos);
    // Position and collider are in place before the body is added.
    shape(*go);
    if (body) go->addComponent<Rigidbody>();
    return go;
}

GameObject* PhysicsFixture::box(const std::string& name, Vec3 pos, Vec3 size, bool body) {
    return place(name, pos, body,
                 [size](GameObject& g) { g.addComponent<BoxCollider>()->setSize(size); });
}

GameObject* PhysicsFixture::sphere(const std::string& name, Vec3 pos, float radius, bool body) {
    return place(name, pos, body,
                 [radius](GameObject& g) { g.addComponent<SphereCollider>()->setRadius(radius); });
}

std::vector<std::string> PhysicsFixture::errors() const {
    std::vector<std::string> out;
    for (auto& r : const_cast<TestWorld&>(tw_).traced("log"))
        if (r["level"] == "error") out.push_back(r["msg"]);
    return out;
}

GameObject* PhysicsFixture::floor() {
    // Centred half its height below zero, so the top surface lies at y = 0.
    return box("Floor", {0, -0.5f, 0}, {20, 1, 20});
}

} // namespace ls::test

// Our physics world against Bullet alone on the same scene: N dynamic boxes
// and spheres falling onto a floor among 200 static colliders, 1,000 steps
// of 0.02 s taken in turns of 100 by each side. "ratio" is our time over
// Bullet's for each N (goal: at most 1.05 at 500 bodies, 1.1 at the others).
//
//   ninja -C build/release bench_physics_world && build/release/bench_physics_world
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr int kStatics = 200; // the floor and 199 posts
constexpr int kSteps = 1000;
constexpr int kTurn = 100;
constexpr float kDt = 0.02f;

// The radius also tells the shape: both benchmarks build a sphere when it is above 0 and otherwise
// a box from halfExtents.
struct Placed {
    btVector3 at;
    btVector3 halfExtents; // boxes
    float radius;          // spheres (0 for boxes)
};

// The one scene both sides build.
struct Scene {
    std::vector<Placed> statics, bodies;
    explicit Scene(int n) {
        statics.push_back({{0, -0.5f, 0}, {60, 0.5f, 60}, 0});
        // Multiplying and wrapping scatters the posts the same way on every run, in whole steps
        // from -30 to 29, well inside the floor's half width of 60. Post 1 lands at x = 37 - 30 =
        // 7, z = 53 - 30 = 23. The floor's top is at y = 0, so a post centred at y = 1 with half
        // height 1 stands on it.
        for (int i = 1; i < kStatics; ++i) {
            float x = static_cast<float>((i * 37) % 60 - 30),
                  z = static_cast<float>((i * 53) % 60 - 30);
            statics.push_back({{x, 1, z}, {0.4f, 1, 0.4f}, 0});
        }
        // Bodies hang in layers of 20 by 20, 2.5 apart, so none touch at the start. Body 450 has
        // layer 1 and k 50, which puts it at x = 10 * 2.5 - 25 = 0, y = 6.5, z = 2 * 2.5 - 25 =
        // -20. The division k / 20 must stay an integer one to give whole rows.
        for (int i = 0; i < n; ++i) {
            int layer = i / 400, k = i % 400;
            btVector3 at(static_cast<float>(k % 20) * 2.5f - 25, 4.0f + layer * 2.5f,
                         static_cast<float>(k / 20) * 2.5f - 25);
            if (i % 2)
                bodies.push_back({at, {0, 0, 0}, 0.5f});
            else
                bodies.push_back({at, {0.5f, 0.5f, 0.5f}, 0});
        }
    }
};

// Bullet alone: the scene's bodies in a world of their own.
class BareScene {
public:
    explicit BareScene(const Scene& scene) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (auto& p : scene.statics)
            add(p, 0);
        for (auto& p : scene.bodies)
            add(p, 1);
    }
    ~BareScene() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world_.stepSimulation(kDt, 0, kDt);
    }

private:
    void add(const Placed& p, float mass) {
        if (p.radius > 0)
            shapes_.push_back(std::make_unique<btSphereShape>(p.radius));
        else
            shapes_.push_back(std::make_unique<btBoxShape>(p.halfExtents));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), p.at));
        world_.addRigidBody(bodies_.back().get());
    }
    ls::bench::BareBulletWorld bullet_;
    btDiscreteDynamicsWorld& world_ = bullet_.world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Both worlds built, then stepped in turns of 100 steps so that both see the
// same machine; the ratio is ours over Bullet's for the whole run.
void BM_PhysicsOverBare(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    ls::Log::setQuiet(true);
    double ratios = 0, oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        std::string error;
        auto engine = ls::bench::emptyEngine(error);
        if (!engine) {
            state.SkipWithError(error.c_str());
            return;
        }
        ls::PhysicsWorld* physics = engine->module<ls::PhysicsWorld>();
        auto add = [&](const Placed& p, bool body) {
            ls::GameObject* go = ls::world().createObject("Thing");
            go->transform().setPosition({p.at.x(), p.at.y(), p.at.z()});
            if (p.radius > 0)
                go->addComponent<ls::SphereCollider>()->setRadius(p.radius);
            else {
                btVector3 s = p.halfExtents * 2;
                go->addComponent<ls::BoxCollider>()->setSize({s.x(), s.y(), s.z()});
            }
            if (body) go->addComponent<ls::Rigidbody>();
        };
        for (auto& p : scene.statics)
            add(p, false);
        for (auto& p : scene.bodies)
            add(p, true);
        BareScene bare(scene);
        ls::bench::TurnTimes times;
        ls::bench::inTurns(
            kSteps, kTurn,
            [&](int n) {
                for (int i = 0; i < n; ++i)
                    physics->step(kDt);
            },
            [&](int n) { bare.steps(n); }, times);
        ratios += times.ours / times.bare;
        oursSeconds += times.ours.count();
        bareSeconds += times.bare.count();
        state.SetIterationTime((times.ours + times.bare).count());
    }
    state.counters["bodies"] = count;
    ls::bench::reportTurns(state, ratios, oursSeconds, bareSeconds, kSteps, "ours_step_us",
                           "bare_step_us");
}
BENCHMARK(BM_PhysicsOverBare)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv,
                                  "ratio at most 1.05 at 500 bodies, at most 1.1 at 100 and 2000");
}

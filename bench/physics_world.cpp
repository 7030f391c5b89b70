// Our physics world against Bullet alone on the same scene: N dynamic boxes
// and spheres falling onto a floor among 200 static colliders, 1,000 steps
// of 0.02 s. Prints our time over Bullet's for each N (goal: at most 1.25).
//
//   ninja -C build/release bench_physics_world && build/release/bench_physics_world
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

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

// Index 0 in Scene::statics is the floor, so the loop that places the posts starts at 1 and the
// total stays at this number.
constexpr int kStatics = 200; // the floor and 199 posts
constexpr int kSteps = 1000;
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

void BM_BulletAlone(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ls::bench::BareBulletWorld bullet;
        btDiscreteDynamicsWorld& world = bullet.world;
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bodies keep raw pointers to their shapes. Declared after the shapes, they are destroyed
        // before them.
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        auto add = [&](const Placed& p, float mass) {
            if (p.radius > 0)
                shapes.push_back(std::make_unique<btSphereShape>(p.radius));
            else
                shapes.push_back(std::make_unique<btBoxShape>(p.halfExtents));
            // Bullet treats a body of mass 0 as static, and its inertia stays zero.
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(),
                                                          inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            // The position is set before the body joins the world, because Bullet takes the
            // broadphase bounds from it on adding.
            bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), p.at));
            world.addRigidBody(bodies.back().get());
        };
        for (auto& p : scene.statics)
            add(p, 0);
        for (auto& p : scene.bodies)
            add(p, 1);
        state.ResumeTiming();
        // With 0 as the substep limit Bullet advances by exactly the time given, once per call,
        // with no accumulator that could round to a different number of steps.
        for (int i = 0; i < kSteps; ++i)
            world.stepSimulation(kDt, 0, kDt);
        state.PauseTiming();
        // The vector of bodies is destroyed before the world, which was declared first, so the
        // world must let go of them here.
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        state.ResumeTiming();
    }
}

void BM_OurWorld(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    ls::Log::setQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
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
                // Placed holds half extents while setSize gets full edge lengths: the floor's 60
                // becomes 120.
                btVector3 s = p.halfExtents * 2;
                go->addComponent<ls::BoxCollider>()->setSize({s.x(), s.y(), s.z()});
            }
            if (body) go->addComponent<ls::Rigidbody>();
        };
        for (auto& p : scene.statics)
            add(p, false);
        for (auto& p : scene.bodies)
            add(p, true);
        state.ResumeTiming();
        // Stepping the module directly, not through a whole engine frame, keeps the measured work
        // comparable to the bare stepSimulation loop.
        for (int i = 0; i < kSteps; ++i)
            physics->step(kDt);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BulletAlone)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_OurWorld)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return ls::bench::runWithRatios(argc, argv, "BM_OurWorld", "bodies  ours/Bullet (goal <= 1.25)",
                                    [](int n, double r) { std::printf("%6d  %.3f\n", n, r); });
}

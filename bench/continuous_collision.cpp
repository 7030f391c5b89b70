// Continuous collision through our physics world against Bullet alone doing
// the same sweeps: N marbles (radius 0.12) shot at 20-24 units/s at a wall
// 0.03 thick, 300 steps of 0.02 s, with the sweep settings our world gives
// a sphere (threshold 0.06, swept radius 0.108). Each run times both sides
// and reports ours over Bullet's as "ratio", and how many marbles got
// through the wall on each side (none should).
//
//   ninja -C build/release bench_continuous_collision &&
//   build/release/bench_continuous_collision
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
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

namespace continuous_bench {

constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.12f;
constexpr float kWall = 0.03f; // thickness, units

using Clock = std::chrono::steady_clock;

struct Shot {
    btVector3 at;
    float speed; // units/s along +z
};

std::vector<Shot> shots(int n) {
    std::vector<Shot> out;
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(i % 40) * 0.5f - 10,
              y = 0.5f + static_cast<float>(i / 40) * 0.5f;
        // Start points spread over a step's travel, so every phase is met.
        out.push_back(
            {{x, y, -2 - static_cast<float>(i % 7) * 0.06f}, 20 + static_cast<float>(i % 5)});
    }
    return out;
}

// Seconds for the steps, and how many marbles end behind the wall.
std::pair<double, int> bulletAlone(const std::vector<Shot>& s) {
    ls::bench::BareBulletWorld bullet;
    btDiscreteDynamicsWorld& world = bullet.world;
    world.setGravity(btVector3(0, 0, 0));
    btBoxShape wallShape(btVector3(30, 30, kWall / 2));
    wallShape.setMargin(kWall / 4); // as our world sets it for a thin box
    btRigidBody wall(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &wallShape));
    world.addRigidBody(&wall);
    btSphereShape ball(kRadius);
    btVector3 inertia;
    ball.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Shot& shot : s) {
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ball, inertia)));
        btRigidBody& b = *bodies.back();
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), shot.at));
        b.setLinearVelocity(btVector3(0, 0, shot.speed));
        b.setCcdMotionThreshold(kRadius * 0.5f);
        b.setCcdSweptSphereRadius(kRadius * 0.9f);
        world.addRigidBody(&b);
    }
    auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        world.stepSimulation(kDt, 0, kDt);
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    int through = 0;
    for (auto& b : bodies) {
        through += b->getWorldTransform().getOrigin().z() > 0;
        world.removeRigidBody(b.get());
    }
    world.removeRigidBody(&wall);
    return {seconds, through};
}

std::pair<double, int> ourWorld(const std::vector<Shot>& s) {
    std::string error;
    auto engine = ls::bench::emptyEngine(error);
    if (!engine) return {-1, -1};
    ls::PhysicsWorld* physics = engine->module<ls::PhysicsWorld>();
    physics->setGravity({0, 0, 0});
    ls::GameObject* wall = ls::world().createObject("Wall");
    wall->addComponent<ls::BoxCollider>()->setSize({60, 60, kWall});
    std::vector<ls::Rigidbody*> bodies;
    for (const Shot& shot : s) {
        ls::GameObject* go = ls::world().createObject("Marble");
        go->transform().setPosition({shot.at.x(), shot.at.y(), shot.at.z()});
        go->addComponent<ls::SphereCollider>()->setRadius(kRadius);
        auto* rb = go->addComponent<ls::Rigidbody>();
        rb->angularDrag = 0;
        rb->setContinuousCollision(true);
        rb->setVelocity({0, 0, shot.speed});
        bodies.push_back(rb);
    }
    auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        physics->step(kDt);
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    int through = 0;
    for (auto* rb : bodies)
        through += rb->transform().position().z > 0;
    return {seconds, through};
}

void BM_ContinuousCollision(benchmark::State& state) {
    ls::Log::setQuiet(true);
    std::vector<Shot> s = shots(static_cast<int>(state.range(0)));
    double ours = 0, alone = 0;
    int oursThrough = 0, aloneThrough = 0;
    for (auto _ : state) {
        auto [a, at] = bulletAlone(s);
        auto [o, ot] = ourWorld(s);
        if (o < 0) state.SkipWithError("the engine did not start");
        alone += a;
        ours += o;
        aloneThrough = at;
        oursThrough = ot;
        state.SetIterationTime(o);
    }
    state.counters["ratio"] = alone > 0 ? ours / alone : 0;
    state.counters["through_ours"] = oursThrough;
    state.counters["through_bullet"] = aloneThrough;
}

BENCHMARK(BM_ContinuousCollision)
    ->Arg(40)
    ->Arg(400)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace continuous_bench

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(
        argc, argv, "ratio at most 1.5 at every count, and no marble through the wall");
}

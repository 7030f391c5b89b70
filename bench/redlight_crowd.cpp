// Headless frame cost of the red light, green light scene with 100, 500 and
// 1,000 AI contestants (same rules, same rigs), against a bare loop that
// moves the same number of kinematic Bullet boxes forward each frame and
// steps Bullet. The ratio per count is the figure to watch (goal: 1.5), and
// the cost should grow linearly with the count.
//   ninja -C build/release bench_redlight_crowd && build/release/bench_redlight_crowd
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/redlight/PlayerController.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace {

// The shipped scene with its two crowd blocks resized to `count` in all.
std::string sceneWithCrowd(int count) {
    nlohmann::json scene;
    std::string err;
    ls::readJsonFile(std::string(LS_ASSET_DIR) + "/scenes/redlight.json", scene, err);
    for (auto& o : scene["objects"])
        if (o.contains("repeat")) {
            o["repeat"]["count"] = count / 2;
            o["repeat"]["columns"] = 5 + count / 100;
        }
    std::string path = (std::filesystem::temp_directory_path() /
                        ("ls_bench_crowd_" + std::to_string(count) + ".json"))
                           .string();
    std::ofstream(path) << scene.dump();
    return path;
}

void BM_SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.scene = sceneWithCrowd(count);
    ls::Engine engine(o);
    std::string err;
    if (!engine.init(err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    engine.frame(1.0f / 60);
    // Straight into the running level, as the start button would.
    if (auto* pc = ls::world().findObjectOfType<game::PlayerController>()) pc->GmRun = true;
    for (auto _ : state)
        engine.frame(1.0f / 60);
    state.counters["contestants"] = count;
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BareKinematicBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btBoxShape box(btVector3(0.4f, 1.0f, 0.3f));
    btBoxShape ground(btVector3(13, 0.01f, 50));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &ground));
    world.addRigidBody(&floor);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < count; ++i) {
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &box));
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(static_cast<float>(i % 20) * 2.1f - 20, 1,
                              static_cast<float>(i / 20) * 2.3f));
        b->setWorldTransform(t);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (auto& b : bodies) {
            btTransform t = b->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0, 0, 3.2f * dt));
            b->setWorldTransform(t);
        }
        world.stepSimulation(dt, 1, 0.02f);
    }
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeRigidBody(&floor);
    state.counters["contestants"] = count;
}
BENCHMARK(BM_BareKinematicBoxes)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

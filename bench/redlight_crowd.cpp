// Headless frame cost of the red light, green light scene with 100, 500 and
// 1,000 AI contestants (same rules, same rigs), against a bare loop that
// moves the same number of kinematic Bullet boxes forward each frame, each at
// its own walking speed as the contestants have, and steps Bullet. The boxes
// never stop, so the bare loop does at least the scene's motion. The ratio per count is the figure
// to watch (goal: 1.5), and the cost should grow linearly with the count.
//   ninja -C build/release bench_redlight_crowd && build/release/bench_redlight_crowd
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/redlight/PlayerController.h"
#include "levels/redlight/aiplayer.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace {

// The shipped scene with its two crowd blocks resized to `count` in all: the
// blocks keep their five columns and grow backwards in rows, so larger
// crowds queue up behind the start rather than overlap.
std::string sceneWithCrowd(int count) {
    nlohmann::json scene;
    std::string err;
    ls::readJsonFile(std::string(LS_ASSET_DIR) + "/scenes/redlight.json", scene, err);
    for (auto& o : scene["objects"])
        if (o.contains("repeat")) {
            o["repeat"]["count"] = count / 2;
        }
    std::string path = (std::filesystem::temp_directory_path() /
                        ("ls_bench_crowd_" + std::to_string(count) + ".json"))
                           .string();
    std::ofstream(path) << scene.dump();
    return path;
}

// One iteration plays the first 12 s of the level from a fresh load: a whole
// green light, the turn, the red light with its lots and shots, and the next
// green. The counter "frame" is the mean cost of one frame.
constexpr int kFramesPerRun = 720;
constexpr float kFrameTime = 1.0f / 60;

// Five runs of each; on a shared machine the quickest ("_min") is the
// figure least disturbed by other work.
void crowdSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void reportPerFrame(benchmark::State& state, int count) {
    state.counters["contestants"] = count;
    state.counters["frame"] = benchmark::Counter(static_cast<double>(kFramesPerRun),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.scene = sceneWithCrowd(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<ls::Engine>(o);
        std::string err;
        if (!engine->init(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        engine->frame(kFrameTime);
        // Straight into the running level, as the start button would.
        if (auto* pc = ls::world().findObjectOfType<game::PlayerController>()) pc->GmRun = true;
        state.ResumeTiming();
        for (int f = 0; f < kFramesPerRun; ++f)
            engine->frame(kFrameTime);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    reportPerFrame(state, count);
}
BENCHMARK(BM_SceneFrame)->Apply(crowdSizes);

// Where the scene puts its AI contestants, so the bare boxes stand the same.
std::vector<ls::Vec3> crowdPositions(int count) {
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.scene = sceneWithCrowd(count);
    ls::Engine engine(o);
    std::string err;
    std::vector<ls::Vec3> out;
    if (!engine.init(err)) return out;
    for (auto* ai : ls::world().findObjectsOfType<game::aiplayer>())
        out.push_back(ai->transform().position());
    return out;
}

void BM_BareKinematicBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<ls::Vec3> at = crowdPositions(count);
    if (static_cast<int>(at.size()) != count) {
        state.SkipWithError("the scene did not give the crowd asked for");
        return;
    }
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
    std::vector<float> speed;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> walk(2.8f, 3.4f); // the contestants' first pace
    for (int i = 0; i < count; ++i) {
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &box));
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
        btTransform t;
        t.setIdentity();
        const ls::Vec3& p = at[static_cast<size_t>(i)];
        t.setOrigin(btVector3(p.x, p.y + 1, p.z)); // the collider's centre
        b->setWorldTransform(t);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        speed.push_back(walk(rng));
    }
    for (auto _ : state)
        for (int f = 0; f < kFramesPerRun; ++f) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                btTransform t = bodies[i]->getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0, 0, speed[i] * kFrameTime));
                bodies[i]->setWorldTransform(t);
            }
            world.stepSimulation(kFrameTime, 1, 0.02f);
        }
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeRigidBody(&floor);
    reportPerFrame(state, count);
}
BENCHMARK(BM_BareKinematicBoxes)->Apply(crowdSizes);

} // namespace

BENCHMARK_MAIN();

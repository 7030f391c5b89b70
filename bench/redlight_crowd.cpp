// Headless frame cost of the red light, green light scene with 100, 500 and
// 1,000 AI contestants (same rules, same rigs), against a bare loop that
// moves the same number of kinematic Bullet boxes forward each frame, each at
// its own walking speed as the contestants have, and steps Bullet. The boxes
// never stop, so the bare loop does at least the scene's motion. The ratio per count is the figure
// to watch (goal: 1.5), and the cost should grow linearly with the count.
// Bullet's allocator is the engine's for the whole process (slabs, see
// bullet_memory.cpp), so the bare loop uses it too; its boxes are made one
// after another, so they lie together with the C heap as well.
//   ninja -C build/release bench_redlight_crowd && build/release/bench_redlight_crowd
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "levels/redlight/PlayerController.h"
#include "levels/redlight/aiplayer.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace {

// The shipped scene with its two crowd blocks resized to `count` in all: the
// blocks keep their five columns and their front row, and grow in rows
// behind it, so larger crowds queue up behind the start rather than reach
// past the finish.
std::string sceneWithCrowd(int count) {
    nlohmann::json scene;
    std::string err;
    ls::readJsonFile(std::string(LS_ASSET_DIR) + "/scenes/redlight.json", scene, err);
    for (auto& o : scene["objects"])
        if (o.contains("repeat")) {
            auto& r = o["repeat"];
            const int columns = r["columns"].get<int>();
            const int rowsBefore = (r["count"].get<int>() + columns - 1) / columns;
            const int rowsAfter = (count / 2 + columns - 1) / columns;
            // Rows advance along +z from the block's position: move it back
            // by the rows added.
            o["position"][2] =
                o["position"][2].get<float>() -
                r["spacing"][2].get<float>() * static_cast<float>(rowsAfter - rowsBefore);
            r["count"] = count / 2;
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

// Five runs of each, with their median and quickest ("_min").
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

ls::EngineOptions sceneOptions(int count) {
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.scene = sceneWithCrowd(count);
    return o;
}

// The scene freshly loaded and started, as the start button would.
std::unique_ptr<ls::Engine> startedScene(const ls::EngineOptions& o, std::string& err) {
    return ls::bench::startedScene<game::PlayerController>(o, kFrameTime, err);
}

void playFrames(ls::Engine& engine, int frames) {
    for (int f = 0; f < frames; ++f)
        engine.frame(kFrameTime);
}

void playStretch(ls::Engine& engine) {
    playFrames(engine, kFramesPerRun);
}

// Where the scene puts its AI contestants, so the bare boxes stand the same.
// False, with the run marked failed, when the scene gives another crowd.
bool crowdPositions(benchmark::State& state, int count, std::vector<ls::Vec3>& out) {
    ls::Engine engine(sceneOptions(count));
    std::string err;
    if (engine.init(err))
        for (auto* ai : ls::world().findObjectsOfType<game::aiplayer>())
            out.push_back(ai->transform().position());
    if (static_cast<int>(out.size()) == count) return true;
    state.SkipWithError("the scene did not give the crowd asked for");
    return false;
}

// Bullet alone: one kinematic box per contestant on a floor.
class BareCrowd {
public:
    explicit BareCrowd(const std::vector<ls::Vec3>& at) {
        world_.addRigidBody(&floor_);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> walk(2.8f, 3.4f); // the contestants' first pace
        for (const ls::Vec3& p : at) {
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &box_));
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.x, p.y + 1, p.z)); // the collider's centre
            b->setWorldTransform(t);
            world_.addRigidBody(b.get());
            bodies_.push_back(std::move(b));
            speed_.push_back(walk(rng));
        }
    }
    ~BareCrowd() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeRigidBody(&floor_);
    }

    void playStretch() { playFrames(kFramesPerRun); }
    void playFrames(int frames) {
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < bodies_.size(); ++i) {
                btTransform t = bodies_[i]->getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0, 0, speed_[i] * kFrameTime));
                bodies_[i]->setWorldTransform(t);
            }
            world_.stepSimulation(kFrameTime, 1, 0.02f);
        }
    }

private:
    ls::bench::BareBulletWorld bullet_;
    btDiscreteDynamicsWorld& world_ = bullet_.world;
    btBoxShape box_{btVector3(0.4f, 1.0f, 0.3f)};
    btBoxShape ground_{btVector3(13, 0.01f, 50)};
    btRigidBody floor_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &ground_)};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<float> speed_;
};

void BM_SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ls::EngineOptions o = sceneOptions(count);
    for (auto _ : state) {
        state.PauseTiming();
        std::string err;
        auto engine = startedScene(o, err);
        if (!engine) {
            state.SkipWithError(err.c_str());
            return;
        }
        state.ResumeTiming();
        playStretch(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    reportPerFrame(state, count);
}
BENCHMARK(BM_SceneFrame)->Apply(crowdSizes);

void BM_BareKinematicBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<ls::Vec3> at;
    if (!crowdPositions(state, count, at)) return;
    BareCrowd bare(at);
    for (auto _ : state)
        bare.playStretch();
    reportPerFrame(state, count);
}
BENCHMARK(BM_BareKinematicBoxes)->Apply(crowdSizes);

// The two in turns of one second of game (60 frames) through the same
// stretch, so both see the same machine even when its load changes from one
// second to the next: "ratio" is the scene's time over the bare loop's, with
// each one's mean frame beside it. Each turn starts with the other's data in
// the caches, which costs the scene (the larger of the two) more.
void BM_SceneOverBare(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ls::EngineOptions o = sceneOptions(count);
    std::vector<ls::Vec3> at;
    if (!crowdPositions(state, count, at)) return;
    double ratios = 0, sceneSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        std::string err;
        auto engine = startedScene(o, err);
        if (!engine) {
            state.SkipWithError(err.c_str());
            return;
        }
        BareCrowd bare(at);
        ls::bench::TurnTimes turns;
        ls::bench::inTurns(
            kFramesPerRun, 60, [&](int n) { playFrames(*engine, n); },
            [&](int n) { bare.playFrames(n); }, turns);
        const auto scene = turns.ours, baseline = turns.bare;
        engine.reset();
        ratios += scene / baseline;
        sceneSeconds += scene.count();
        bareSeconds += baseline.count();
        state.SetIterationTime((scene + baseline).count());
    }
    state.counters["contestants"] = count;
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRun;
    state.counters["ratio"] = ratios / static_cast<double>(state.iterations());
    state.counters["scene_frame_us"] = sceneSeconds / frames * 1e6;
    state.counters["bare_frame_us"] = bareSeconds / frames * 1e6;
}
BENCHMARK(BM_SceneOverBare)->Apply(crowdSizes)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv, "ratio at most 1.5 at every count");
}

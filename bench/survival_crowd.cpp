// Headless frame cost of the survival brawl with 10, 50, 100 and 200 AI
// contestants for the first 20 s of the fight, against bare Detour and
// Bullet doing the same motion: a crowd with the same agent parameters, each
// agent re-aimed at its first target every frame (a nearest-polygon query
// and a move request, as a chase needs), and the same capsules (kinematic
// for the AIs, one dynamic for the player) stepped by Bullet at the agents'
// positions. The AIs start with a third of a bar, so the run holds a wave of
// deaths, when every AI whose target fell searches for a new one. The ratio
// per count is the figure to watch (goal: 1.25 at 10, 1.5 at the others), and the cost should grow
// linearly with the count.
//   ninja -C build/release bench_survival_crowd && build/release/bench_survival_crowd
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "levels/survival/lvl2playerAi.h"
#include "levels/survival/lvl2playerctr.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace {

constexpr int kFramesPerRun = 1200; // 20 s
constexpr float kFrameTime = 1.0f / 60;
constexpr float kArenaHalf = 10; // units, the scene's floor
constexpr float kStartFill = 0.35f;

// The shipped scene with its crowd block resized to `count`, square, spread
// over the arena, every AI starting with a third of a bar.
std::string sceneWithCrowd(int count) {
    nlohmann::json scene;
    std::string err;
    ls::readJsonFile(std::string(LS_ASSET_DIR) + "/scenes/survival.json", scene, err);
    for (auto& o : scene["objects"])
        if (o.contains("repeat")) {
            auto& r = o["repeat"];
            const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
            const int rows = (count + columns - 1) / columns;
            const float spacing =
                std::min(2.8f, 2 * (kArenaHalf - 1) / static_cast<float>(columns));
            r["count"] = count;
            r["columns"] = columns;
            r["spacing"] = {spacing, 0, spacing};
            o["position"] = {-spacing * static_cast<float>(columns - 1) / 2, 0,
                             -spacing * static_cast<float>(rows - 1) / 2};
            o["override"]["HealthBar/Fill/Image"] = {{"fillAmount", kStartFill}};
        }
    std::string path = (std::filesystem::temp_directory_path() /
                        ("ls_bench_survival_" + std::to_string(count) + ".json"))
                           .string();
    std::ofstream(path) << scene.dump();
    return path;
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
    return ls::bench::startedScene<game::lvl2playerctr>(o, kFrameTime, err);
}

struct Layout {
    std::vector<ls::Vec3> ais;
    ls::Vec3 player{0};
};

// Where the scene puts its contestants, so the bare crowd stands the same.
bool crowdLayout(benchmark::State& state, int count, Layout& out) {
    ls::Engine engine(sceneOptions(count));
    std::string err;
    if (engine.init(err)) {
        for (auto* ai : ls::world().findObjectsOfType<game::lvl2playerAi>())
            out.ais.push_back(ai->transform().position());
        if (auto* pc = ls::world().findObjectOfType<game::lvl2playerctr>())
            out.player = pc->transform().position();
    }
    if (static_cast<int>(out.ais.size()) == count) return true;
    state.SkipWithError("the scene did not give the crowd asked for");
    return false;
}

// Detour and Bullet alone.
class BareBrawl {
public:
    explicit BareBrawl(const Layout& at) {
        ls::NavTriangles tris;
        tris.addBox(ls::Mat4(1), {0, -0.5f, 0}, {kArenaHalf, 0.5f, kArenaHalf});
        ls::NavMeshSettings settings;
        settings.agentRadius = 0.4f;
        std::string err;
        mesh_ = ls::buildNavMesh(tris, settings, err);
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 4096);
        crowd_ = dtAllocCrowd();
        crowd_->init(256, 4, mesh_);
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 2;
        p.maxAcceleration = 12;
        p.maxSpeed = 2.6f;
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        for (const ls::Vec3& a : at.ais) {
            float pos[3] = {a.x, a.y, a.z};
            agents_.push_back(crowd_->addAgent(pos, &p));
        }
        // Each one's first target: the nearest other, the player included.
        for (size_t i = 0; i < at.ais.size(); ++i) {
            float best = glm::distance(at.ais[i], at.player);
            int pick = -1;
            for (size_t j = 0; j < at.ais.size(); ++j)
                if (j != i && glm::distance(at.ais[i], at.ais[j]) < best) {
                    best = glm::distance(at.ais[i], at.ais[j]);
                    pick = static_cast<int>(j);
                }
            target_.push_back(pick);
        }
        player_ = at.player;
        world_.addRigidBody(&floor_);
        for (const ls::Vec3& a : at.ais) {
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &capsule_));
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            b->setWorldTransform(at_(a));
            world_.addRigidBody(b.get());
            bodies_.push_back(std::move(b));
        }
        btVector3 inertia;
        capsule_.calculateLocalInertia(1, inertia);
        playerBody_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &capsule_, inertia));
        playerBody_->setAngularFactor(0);
        playerBody_->setGravity({0, 0, 0});
        playerBody_->setWorldTransform(at_(at.player));
        world_.addRigidBody(playerBody_.get());
    }
    ~BareBrawl() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeRigidBody(playerBody_.get());
        world_.removeRigidBody(&floor_);
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    void playFrames(int frames) {
        const float ext[3] = {0.5f, 2, 0.5f};
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 0; i < agents_.size(); ++i) {
                const float* goal =
                    target_[i] < 0 ? &player_.x : crowd_->getAgent(agents_[target_[i]])->npos;
                dtPolyRef ref;
                float near[3];
                query_->findNearestPoly(goal, ext, &filter_, &ref, near);
                if (ref) crowd_->requestMoveTarget(agents_[i], ref, near);
            }
            crowd_->update(kFrameTime, nullptr);
            for (size_t i = 0; i < agents_.size(); ++i) {
                const float* p = crowd_->getAgent(agents_[i])->npos;
                bodies_[i]->setWorldTransform(at_({p[0], p[1], p[2]}));
            }
            world_.stepSimulation(kFrameTime, 1, 0.02f);
        }
    }

private:
    static btTransform at_(ls::Vec3 p) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(p.x, p.y + 0.95f, p.z)); // the capsule's centre
        return t;
    }
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<int> agents_, target_;
    ls::Vec3 player_{0};
    ls::bench::BareBulletWorld bullet_;
    btDiscreteDynamicsWorld& world_ = bullet_.world;
    btCapsuleShape capsule_{0.4f, 1.1f};
    btBoxShape ground_{btVector3(kArenaHalf, 0.5f, kArenaHalf)};
    btRigidBody floor_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &ground_)};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::unique_ptr<btRigidBody> playerBody_;
};

void playFrames(ls::Engine& engine, int frames) {
    for (int f = 0; f < frames; ++f)
        engine.frame(kFrameTime);
}

// The two in turns of one second of game (60 frames) through the same
// stretch, so both see the same machine even when its load changes: "ratio"
// is the scene's time over the bare loop's, with each one's mean frame and
// the deaths of the scene's run beside it.
void BM_SurvivalOverBare(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ls::EngineOptions o = sceneOptions(count);
    Layout at;
    if (!crowdLayout(state, count, at)) return;
    double ratios = 0, sceneSeconds = 0, bareSeconds = 0, deaths = 0;
    for (auto _ : state) {
        std::string err;
        auto engine = startedScene(o, err);
        if (!engine) {
            state.SkipWithError(err.c_str());
            return;
        }
        BareBrawl bare(at);
        ls::bench::TurnTimes turns;
        ls::bench::inTurns(
            kFramesPerRun, 60, [&](int n) { playFrames(*engine, n); },
            [&](int n) { bare.playFrames(n); }, turns);
        const auto scene = turns.ours, baseline = turns.bare;
        deaths +=
            count - static_cast<double>(ls::world().findObjectsOfType<game::lvl2playerAi>().size());
        engine.reset();
        ratios += scene / baseline;
        sceneSeconds += scene.count();
        bareSeconds += baseline.count();
        state.SetIterationTime((scene + baseline).count());
    }
    const double runs = static_cast<double>(state.iterations());
    const double frames = runs * kFramesPerRun;
    state.counters["contestants"] = count;
    state.counters["ratio"] = ratios / runs;
    state.counters["scene_frame_us"] = sceneSeconds / frames * 1e6;
    state.counters["bare_frame_us"] = bareSeconds / frames * 1e6;
    state.counters["deaths"] = deaths / runs;
}
BENCHMARK(BM_SurvivalOverBare)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv,
                                  "ratio at most 1.25 at 10 AIs, at most 1.5 at the other counts");
}

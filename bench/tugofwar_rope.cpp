// The tug of war rope assembly moving 20, 100 and 400 kinematic contestants
// under one parent past the pit's trigger, against bare Bullet setting the
// same boxes' transforms and stepping with the same trigger. Both run 1,000
// physics steps (frames of 0.02 s, one step each), in turns of 100 so that
// both see the same machine; "ratio" is the assembly's time over the bare
// loop's (goal: at most 1.25 at 20, 1.5 at the others), and each one's cost per step should grow
// linearly with the count. The teams stand clear of the pit, so nobody falls
// and both sides do the same work all through.
//   ninja -C build/release bench_tugofwar_rope && build/release/bench_tugofwar_rope
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "platform/app/engine.h"
#include "platform/core/world.h"

namespace {

constexpr int kSteps = 1000;
constexpr int kTurn = 100;
constexpr float kStep = 0.02f;
constexpr float kRopeSpeed = 0.1f; // units per second: the front stays clear of the pit
constexpr int kColumns = 4;

struct Member {
    ls::Vec3 at; // local to the assembly, which starts at the origin
    bool players;
};

// Each team in rows of four across the rope, a metre apart, from 5 m off the pit.
std::vector<Member> teams(int count) {
    std::vector<Member> out;
    for (int i = 0; i < count; ++i) {
        bool players = i % 2 == 0;
        int k = i / 2;
        float x = (static_cast<float>(k % kColumns) - 1.5f) * 0.9f;
        float z = 5.0f + static_cast<float>(k / kColumns);
        out.push_back({{x, 0, players ? -z : z}, players});
    }
    return out;
}

std::string sceneFile(int count) {
    using Json = nlohmann::json;
    Json players = Json::array(), enemies = Json::array(), children = Json::array();
    int n = 0;
    for (const Member& m : teams(count)) {
        std::string name = "C" + std::to_string(n++);
        (m.players ? players : enemies).push_back("/Rope/" + name);
        children.push_back(
            {{"name", name},
             {"tag", m.players ? "lvl3_pl" : "lvl3_enm"},
             {"position", {m.at.x, m.at.y, m.at.z}},
             {"components",
              {{{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {0.6, 2, 0.6}}},
               {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
               {{"type", "Animator"},
                {"controller", "tugofwar_contestant"},
                {"cullingMode", "cullUpdateTransforms"}},
               {{"type", "Level_3_Character"}}}}});
    }
    children.push_back({{"name", "Cord"}});
    Json scene = {
        {"name", "rope_bench"},
        {"objects",
         {{{"name", "Rope"},
           {"components",
            {{{"type", "Level_3_Conroller"},
              {"rope_back_speed", kRopeSpeed},
              {"rope_forward_speed", kRopeSpeed},
              {"max_dist_rope_player", -100},
              {"max_dist_rope_enemy", 100},
              {"players", players},
              {"enemies", enemies},
              {"rope", "/Rope/Cord"},
              {"knife", "/Knife"},
              {"panel_arrow", "/Gauge"},
              {"panel_win", "/Win"},
              {"panel_lose", "/Lose"}}}},
           {"children", children}},
          {{"name", "Knife"}, {"components", {{{"type", "Animator"}, {"controller", "knife"}}}}},
          {{"name", "Gauge"}},
          {{"name", "Win"}},
          {{"name", "Lose"}},
          {{"name", "Pit"},
           {"components",
            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {9, 4, 1.8}}},
             {{"type", "Level_3_DeadZone"}}}}}}}};
    std::string path = (std::filesystem::temp_directory_path() /
                        ("ls_bench_rope_" + std::to_string(count) + ".json"))
                           .string();
    std::ofstream(path) << scene.dump();
    return path;
}

// Bullet alone: the same boxes, kinematic, moved together each step, and the
// pit as a static trigger.
class BareRope {
public:
    explicit BareRope(int count) {
        pit_.setCollisionShape(&pitShape_);
        pit_.setCollisionFlags(pit_.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0, 1, 0));
        pit_.setWorldTransform(t);
        world_.addCollisionObject(&pit_);
        for (const Member& m : teams(count)) {
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &box_));
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            t.setOrigin(btVector3(m.at.x, m.at.y + 1, m.at.z));
            b->setWorldTransform(t);
            world_.addRigidBody(b.get());
            bodies_.push_back(std::move(b));
        }
    }
    ~BareRope() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&pit_);
    }
    void steps(int n) {
        for (int s = 0; s < n; ++s) {
            const btVector3 move(0, 0, kRopeSpeed * kStep);
            for (auto& b : bodies_) {
                btTransform t = b->getWorldTransform();
                t.setOrigin(t.getOrigin() + move);
                b->setWorldTransform(t);
            }
            world_.stepSimulation(kStep, 1, kStep);
        }
    }

private:
    ls::bench::BareBulletWorld bullet_;
    btDiscreteDynamicsWorld& world_ = bullet_.world;
    btBoxShape box_{btVector3(0.3f, 1.0f, 0.3f)};
    btBoxShape pitShape_{btVector3(4.5f, 2.0f, 0.9f)};
    btCollisionObject pit_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_RopeOverBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    ls::EngineOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.scene = sceneFile(count);
    double ratios = 0, ropeSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        ls::Engine engine(o);
        std::string err;
        if (!engine.init(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        engine.frame(kStep);
        auto* rope = ls::world().findObjectOfType<game::Level_3_Conroller>();
        if (!rope || static_cast<int>(rope->players.size() + rope->enemies.size()) != count) {
            state.SkipWithError("the rope did not carry the contestants asked for");
            return;
        }
        rope->game_run = true;
        BareRope bare(count);
        std::chrono::duration<double> scene{0}, baseline{0};
        for (int done = 0; done < kSteps; done += kTurn) {
            auto t0 = Clock::now();
            for (int s = 0; s < kTurn; ++s)
                engine.frame(kStep);
            auto t1 = Clock::now();
            bare.steps(kTurn);
            auto t2 = Clock::now();
            scene += t1 - t0;
            baseline += t2 - t1;
        }
        if (!rope->game_run ||
            rope->players.size() + rope->enemies.size() != static_cast<size_t>(count)) {
            state.SkipWithError("a contestant fell: the two loops no longer match");
            return;
        }
        ratios += scene / baseline;
        ropeSeconds += scene.count();
        bareSeconds += baseline.count();
        state.SetIterationTime((scene + baseline).count());
    }
    state.counters["bodies"] = count;
    ls::bench::reportTurns(state, ratios, ropeSeconds, bareSeconds, kSteps, "rope_step_us",
                           "bare_step_us");
}
BENCHMARK(BM_RopeOverBare)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(
        argc, argv, "ratio at most 1.25 at 20 contestants, at most 1.5 at 100 and 400");
}

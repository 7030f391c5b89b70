// The jump bridge's closing shatter: all 20 panels break at once into their
// shards (rigid boxes pushed by their random impulses), then 150 physics
// steps of 0.02 s as the pieces fall. Against Bullet alone adding the same
// boxes where the shards stand, giving them impulses drawn the same way, and
// stepping as often. Three shard counts per panel show the growth; "ratio"
// is the engine's time over Bullet's (goal: at most 1.5).
//   ninja -C build/release bench_glassbridge_shatter && build/release/bench_glassbridge_shatter
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "levels/glassbridge/Level_4_Glass.h"
#include "levels/glassbridge/Level_4_GlassBreak.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr int kPanels = 20;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 0.06f;    // the shipped shards' impulse scale
constexpr float kShardMass = 0.2f; // kg, as shipped

// Twenty panels as the scene lays them out, each with a broken copy of
// `shards` boxes in a grid.
std::string bridgeJson(int shards) {
    const int columns = shards >= 4 ? shards / 4 : 1, rows = shards / columns;
    std::string parts, refs;
    for (int i = 0; i < shards; ++i) {
        float x = (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns) - 0.5f;
        float z = (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows) - 0.5f;
        std::string n = "S" + std::to_string(i);
        parts += std::string(i ? ", " : "") + R"({"name": ")" + n + R"(", "position": [)" +
                 std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "scale": [)" +
                 std::to_string(0.95f / static_cast<float>(columns)) + ", 1, " +
                 std::to_string(0.95f / static_cast<float>(rows)) +
                 R"(], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": )" +
                 std::to_string(kShardMass) + "}]}";
        refs += std::string(i ? ", " : "") + "\"./" + n + "\"";
    }
    std::string panels;
    for (int p = 0; p < kPanels; ++p)
        panels +=
            std::string(p ? ", " : "") + R"({"name": "P)" + std::to_string(p) +
            R"(", "position": [)" + (p % 2 ? "1.1" : "-1.1") + ", 0, " +
            std::to_string(3.0f + 2.8f * static_cast<float>(p / 2)) +
            R"(], "scale": [1.8, 0.05, 2], "components": [{"type": "MeshRenderer", "mesh": "cube"},
                  {"type": "MeshCollider"}, {"type": "Level_4_Glass", "pref_glass": "/Broken",
                   "pref_pos_jump": "/Landing"}]})";
    return R"({"objects": [{"name": "Broken", "active": false, "components": [
        {"type": "Level_4_GlassBreak", "speed": )" +
           std::to_string(kSpeed) + R"(, "list_glass_parts": [)" + refs + "]}], \"children\": [" +
           parts + R"(]}, {"name": "Landing", "active": false}, )" + panels + "]}";
}

struct Shard {
    btVector3 at, halfExtents;
};

// The bridge in the engine, started (every panel holds its broken copy).
class EngineBridge {
public:
    explicit EngineBridge(int shards) {
        ls::EngineOptions o = ls::bench::headlessOptions();
        o.assetRoot = LS_ASSET_DIR;
        o.dt = kStep;
        engine_ = std::make_unique<ls::Engine>(o);
        std::string err;
        if (!engine_->init(err) ||
            !engine_->loader().buildFromText(bridgeJson(shards), ls::world(), err))
            error = err.empty() ? "the bridge did not load" : err;
        engine_->frame(kStep);
    }
    // Where the shards will stand once shown, for the bare side.
    std::vector<Shard> shards() const {
        std::vector<Shard> out;
        for (auto* g : ls::world().findObjectsOfType<game::Level_4_Glass>())
            for (ls::Transform* s : g->break_glass->transform().children()) {
                ls::Vec3 p = s->position(), h = s->lossyScale() * 0.5f;
                out.push_back({btVector3(p.x, p.y, p.z), btVector3(h.x, h.y, h.z)});
            }
        return out;
    }
    void shatterAndFall() {
        for (auto* g : ls::world().findObjectsOfType<game::Level_4_Glass>())
            g->shatter();
        for (int s = 0; s <= kSteps; ++s)
            engine_->frame(kStep);
    }
    std::string error;

private:
    std::unique_ptr<ls::Engine> engine_;
};

// Bullet alone: the same boxes added, pushed and stepped.
class BareShards {
public:
    explicit BareShards(const std::vector<Shard>& shards) : shards_(shards) {
        world_.setGravity(btVector3(0, -9.81f, 0));
    }
    ~BareShards() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
    }
    void shatterAndFall() {
        ls::RandomSource rng(1);
        btVector3 inertia;
        for (const Shard& s : shards_) {
            shapes_.push_back(std::make_unique<btBoxShape>(s.halfExtents));
            shapes_.back()->calculateLocalInertia(kShardMass, inertia);
            btTransform t;
            t.setIdentity();
            t.setOrigin(s.at);
            states_.push_back(std::make_unique<btDefaultMotionState>(t));
            bodies_.push_back(
                std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                    kShardMass, states_.back().get(), shapes_.back().get(), inertia)));
            world_.addRigidBody(bodies_.back().get());
        }
        world_.stepSimulation(kStep, 1, kStep);
        for (auto& b : bodies_) {
            int x = rng.range(-2, 2), y = rng.range(-2, -5), z = rng.range(-2, 2);
            b->applyCentralImpulse(kSpeed * btVector3(static_cast<float>(x), static_cast<float>(y),
                                                      static_cast<float>(z)));
        }
        for (int s = 1; s <= kSteps; ++s)
            world_.stepSimulation(kStep, 1, kStep);
    }

private:
    std::vector<Shard> shards_;
    ls::bench::BareBulletWorld bullet_;
    btDiscreteDynamicsWorld& world_ = bullet_.world;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Both in each iteration, each from a fresh world, so both see the same
// machine; only the shatter and the fall are timed.
void BM_ShatterOverBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int shards = static_cast<int>(state.range(0));
    double ratios = 0, engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<EngineBridge>(shards);
        if (!engine->error.empty()) {
            state.SkipWithError(engine->error.c_str());
            return;
        }
        BareShards bare(engine->shards());
        auto t0 = Clock::now();
        engine->shatterAndFall();
        auto t1 = Clock::now();
        bare.shatterAndFall();
        auto t2 = Clock::now();
        engine.reset();
        std::chrono::duration<double> e = t1 - t0, b = t2 - t1;
        ratios += e / b;
        engineSeconds += e.count();
        bareSeconds += b.count();
        state.SetIterationTime((e + b).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["shards"] = shards * kPanels;
    state.counters["ratio"] = ratios / n;
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
}
BENCHMARK(BM_ShatterOverBare)
    ->Arg(4)
    ->Arg(12)
    ->Arg(24)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv, "ratio at most 1.5 at every shard count");
}

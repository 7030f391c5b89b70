// The tap glass bridge's shatter against Bullet alone: N panels break at
// once (copies of the shipped shatter prefab, each throwing its shards with
// its own velocity changes), then 150 physics steps of 0.02 s. The bare side
// adds the same shard boxes (size, mass, pose) to a Bullet world, with
// velocity changes drawn the same way from a generator of the same seed,
// and steps as often. Prints ours over Bullet's for each N (goal: at
// most 1.5).
//
//   ninja -C build/release bench_glasstap_shatter && build/release/bench_glasstap_shatter
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {

constexpr int kSteps = 150;
constexpr float kDt = 0.02f;

// Where panel i of N stands: two columns, pairs 2.3 units apart.
ls::Vec3 panelAt(int i) {
    return {i % 2 ? 1.15f : -1.15f, -0.06f, 3.2f + 2.3f * static_cast<float>(i / 2)};
}

nlohmann::json shatterPrefab(ls::SceneLoader& loader) {
    std::string error;
    const nlohmann::json* p = loader.prefab("glassbridge_tap_shatter", error);
    if (!p) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    nlohmann::json t = *p;
    t["active"] = false;
    // Kept for the whole run on both sides: the bare world removes nothing.
    for (auto& c : t["components"])
        if (c["type"] == "GlassTapShards") c["lifetime"] = 1000;
    return t;
}

void BM_OurShatter(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ls::Log::setQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto engine = ls::bench::emptyEngine(error);
        if (!engine) {
            state.SkipWithError(error.c_str());
            return;
        }
        ls::GameObject* shatter = engine->loader().buildFromText(
            shatterPrefab(engine->loader()).dump(), ls::world(), error);
        if (!shatter) state.SkipWithError(error.c_str());
        ls::Random::source().seed(7);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            ls::instantiate(*shatter, panelAt(i), ls::Quat(1, 0, 0, 0))->setActive(true);
        for (int s = 0; s <= kSteps; ++s)
            engine->frame(kDt); // the break frame, then one physics step each
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

struct Shard {
    btVector3 at, halfExtents;
    float yawDegrees, mass;
};

std::vector<Shard> prefabShards() {
    ls::SceneLoader loader(LS_ASSET_DIR);
    std::vector<Shard> out;
    const nlohmann::json prefab = shatterPrefab(loader);
    for (auto& c : prefab["children"]) {
        auto& p = c["position"];
        auto& s = c["scale"];
        float mass = 1;
        for (auto& k : c["components"])
            if (k["type"] == "Rigidbody") mass = k.value("mass", 1.0f);
        out.push_back({{p[0], p[1], p[2]},
                       {s[0].get<float>() / 2, s[1].get<float>() / 2, s[2].get<float>() / 2},
                       c.value("rotation", nlohmann::json::array({0, 0, 0}))[1].get<float>(),
                       mass});
    }
    return out;
}

void BM_BulletShatter(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Shard> shards = prefabShards();
    if (shards.empty()) state.SkipWithError("the shatter prefab has no shards");
    // The prefab's throw: outward speed, downward speed and tumble.
    const float force = 2.6f, drop = 1.2f, spin = 9;
    for (auto _ : state) {
        state.PauseTiming();
        ls::bench::BareBulletWorld bullet;
        btDiscreteDynamicsWorld& world = bullet.world;
        world.setGravity(btVector3(0, -9.81f, 0));
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        ls::RandomSource rng(7);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            ls::Vec3 c = panelAt(i);
            btVector3 centre(c.x, c.y, c.z);
            for (const Shard& s : shards) {
                shapes.push_back(std::make_unique<btBoxShape>(s.halfExtents));
                btVector3 inertia(0, 0, 0);
                shapes.back()->calculateLocalInertia(s.mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shapes.back().get(),
                                                              inertia);
                bodies.push_back(std::make_unique<btRigidBody>(info));
                btRigidBody& b = *bodies.back();
                b.setWorldTransform(btTransform(
                    btQuaternion(btVector3(0, 1, 0), s.yawDegrees * 0.0174533f), centre + s.at));
                btVector3 out(s.at.x(), 0, s.at.z());
                if (out.length() > 1e-4f) out.normalize();
                float speed = force * rng.range(0.6f, 1.0f);
                b.setLinearVelocity(
                    btVector3(out.x() * speed, -drop * rng.range(0.5f, 1.0f), out.z() * speed));
                float wx = rng.range(-spin, spin), wy = rng.range(-spin, spin),
                      wz = rng.range(-spin, spin);
                b.setAngularVelocity(btVector3(wx, wy, wz));
                world.addRigidBody(&b);
            }
        }
        for (int s = 0; s < kSteps; ++s)
            world.stepSimulation(kDt, 0, kDt);
        state.PauseTiming();
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BulletShatter)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OurShatter)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithRatios(
        argc, argv, "BM_OurShatter", "panels  shards  ours/Bullet (goal <= 1.5)",
        [](int n, double r) { std::printf("%6d  %6d  %.3f\n", n, n * 9, r); });
}

// Soccer's goal wall under load: N balls kicked again and again through the
// four zone triggers, 3,000 steps of 0.02 s, on our physics world (the real
// Target and SoccerBall components, trigger hooks delivered) against Bullet
// alone with the same bodies, the zones as ghost objects and the same
// trigger-entry bookkeeping. Each run times both halves back to back and
// reports ours over Bullet's (goal: at most 1.25 at 200 balls).
//
//   ninja -C build/release bench_soccer_zones && build/release/bench_soccer_zones
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "bench_support.h"
#include "bonus/Soccer.h"
#include "bonus/SoccerBall.h"
#include "bonus/Target.h"
#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace soccer_zones {

// At 0.02 s a step, 3,000 steps make 60 s of play; with a kick every 150 steps that is 20 volleys
// of 3 s each, the first at step 0.
constexpr int kSteps = 3000;
constexpr int kRelaunch = 150; // steps between kicks of the same ball
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.22f;

// A centre and half extents, the form Bullet's box shape takes; ourWorld doubles the half extents
// because its collider is given full sizes.
struct Box {
    btVector3 at, half;
};
// The goal of the shipped scene: four zones 0.6 deep, the net behind, grass.
const std::vector<Box> kZones = {{{0, 0.5f, 4.8f}, {2.7f, 0.5f, 0.3f}},
                                 {{0, 1.4f, 4.8f}, {2.7f, 0.4f, 0.3f}},
                                 {{-0.9f, 2.2f, 4.8f}, {1.8f, 0.4f, 0.3f}},
                                 {{1.8f, 2.2f, 4.8f}, {0.9f, 0.4f, 0.3f}}};
// The grass tops out at y = 0 (-0.5 + 0.5) and the net's front face stands at z = 5.65, behind the
// zones, which span z 4.5 to 5.1, so a ball meets a zone before the net.
const std::vector<Box> kSolids = {{{0, -0.5f, 4}, {15, 0.5f, 20}},
                                  {{0, 1.3f, 5.7f}, {2.7f, 1.3f, 0.05f}}};

// Ball i: where it is kicked from and how fast, spread over the wall.
struct Kick {
    btVector3 from, velocity;
};
// Depends on the index alone, so both halves get identical kicks. Ball 27, for example, has column
// 7 and row 1: x = -1.5, z = -2.1, vx = 0.18 back towards the middle, vy = 4 + 6 * 0.35 = 6.1, vz
// = 6 + 2 * 0.3 = 6.6. Columns lie 0.5 apart, wider than the 0.44 ball, so neighbours start clear
// of each other.
Kick kickOf(int i) {
    float x = static_cast<float>(i % 20) * 0.5f - 5, z = -1.5f - static_cast<float>(i / 20) * 0.6f;
    float vx = -x * 0.12f, vy = 4.0f + static_cast<float>(i % 7) * 0.35f;
    return {{x, kRadius, z}, {vx, vy, 6.0f + static_cast<float>(i % 5) * 0.3f}};
}

// Returns the milliseconds spent in the step loop only; building and removing the bodies stay
// outside the clock.
double bulletAlone(int n) {
    ls::bench::BareBulletWorld bullet;
    btDiscreteDynamicsWorld& world = bullet.world;
    btGhostPairCallback ghosts;
    // Ghost objects fill their overlap lists through this callback, so it is set before anything
    // joins the world. The scoring below reads the contact manifolds instead of those lists.
    bullet.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghosts);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> solids, balls;
    std::vector<std::unique_ptr<btGhostObject>> zones;
    for (auto& b : kSolids) {
        shapes.push_back(std::make_unique<btBoxShape>(b.half));
        // Mass 0 makes the body static, and with no motion state the transform set directly on the
        // body is the one that counts.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        solids.push_back(std::make_unique<btRigidBody>(info));
        solids.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), b.at));
        world.addRigidBody(solids.back().get());
    }
    for (auto& z : kZones) {
        shapes.push_back(std::make_unique<btBoxShape>(z.half));
        zones.push_back(std::make_unique<btGhostObject>());
        zones.back()->setCollisionShape(shapes.back().get());
        zones.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), z.at));
        zones.back()->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(zones.back().get());
    }
    btSphereShape sphere(kRadius);
    btVector3 inertia;
    // A zero inertia would keep the balls from rotating. For mass 1 this gives 0.4 * 0.22 * 0.22,
    // about 0.0194, on each axis.
    sphere.calculateLocalInertia(1, inertia);
    for (int i = 0; i < n; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
        balls.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(balls.back().get());
    }
    std::vector<bool> scored(static_cast<size_t>(n));
    std::set<std::pair<const void*, const void*>> touching, now;
    int points = 0;
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        if (s % kRelaunch == 0)
            for (int i = 0; i < n; ++i) {
                Kick k = kickOf(i);
                btRigidBody& b = *balls[static_cast<size_t>(i)];
                b.setWorldTransform(btTransform(btQuaternion::getIdentity(), k.from));
                b.setLinearVelocity(k.velocity);
                b.setAngularVelocity(btVector3(0, 0, 0));
                // A ball at rest may have been put to sleep, and setting its velocity does not
                // wake it.
                b.activate(true);
                scored[static_cast<size_t>(i)] = false;
            }
        // Zero substeps selects Bullet's variable step: exactly one step of the whole kDt per
        // call, with no remainder carried over.
        world.stepSimulation(kDt, 0, kDt);
        // Trigger entries: zone-ball pairs touching now and not before; the
        // first zone a ball enters scores.
        now.clear();
        for (int m = 0; m < bullet.dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* pm = bullet.dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist while only the bounding boxes overlap; without a contact point
            // the pair is not touching.
            if (pm->getNumContacts() == 0) continue;
            const btCollisionObject *a = pm->getBody0(), *b = pm->getBody1();
            bool aZone = a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            bool bZone = b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            // Equal flags mean ball against ball, ball against solid or zone against zone, none of
            // which is a trigger entry.
            if (aZone == bZone) continue;
            // Bullet may report the two bodies in either order; putting the zone first gives each
            // pair a single key from step to step.
            if (bZone) std::swap(a, b);
            auto pair = std::make_pair(static_cast<const void*>(a), static_cast<const void*>(b));
            now.insert(pair);
            if (touching.count(pair)) continue;
            // Finds the ball by address. A solid touching a zone matches no ball, so it scores
            // nothing, and a ball passing from one zone into the next scores only once per kick.
            for (int i = 0; i < n; ++i)
                if (balls[static_cast<size_t>(i)].get() == b && !scored[static_cast<size_t>(i)]) {
                    scored[static_cast<size_t>(i)] = true;
                    points += 10;
                }
        }
        // This step's pairs become the previous step's for the next pass; the old set is cleared
        // there before reuse.
        touching.swap(now);
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(points);
    // The world holds raw pointers, so every object must leave it before the vectors declared
    // after it are destroyed.
    for (auto& b : balls)
        world.removeRigidBody(b.get());
    for (auto& b : solids)
        world.removeRigidBody(b.get());
    for (auto& z : zones)
        world.removeCollisionObject(z.get());
    return ms;
}

// Same layout and kicks as bulletAlone, with the scoring left to the components. The physics
// module is stepped directly, so no whole engine frames enter the time.
double ourWorld(int n) {
    ls::EngineOptions o;
    o.headless = true;
    o.noFirstScene = true;
    o.prefsPath = ":memory:";
    auto engine = std::make_unique<ls::Engine>(o);
    std::string error;
    if (!engine->init(error)) return -1;
    ls::PhysicsWorld* physics = engine->module<ls::PhysicsWorld>();
    auto v3 = [](btVector3 v) { return ls::Vec3(v.x(), v.y(), v.z()); };
    for (auto& b : kSolids) {
        ls::GameObject* g = ls::world().createObject("Solid");
        g->transform().setPosition(v3(b.at));
        g->addComponent<ls::BoxCollider>()->setSize(v3(b.half * 2));
    }
    for (size_t z = 0; z < kZones.size(); ++z) {
        ls::GameObject* g = ls::world().createObject("Zone");
        g->transform().setPosition(v3(kZones[z].at));
        auto* box = g->addComponent<ls::BoxCollider>();
        box->setSize(v3(kZones[z].half * 2));
        box->setTrigger(true);
        // The zone's index is cast straight to the option, so reordering kZones changes which
        // option each zone carries.
        g->addComponent<game::Target>()->addScore = static_cast<game::Target::OptionsList>(z);
    }
    std::vector<ls::Rigidbody*> bodies;
    std::vector<game::SoccerBall*> balls;
    for (int i = 0; i < n; ++i) {
        ls::GameObject* g = ls::world().createObject("Football");
        g->addComponent<ls::SphereCollider>()->setRadius(kRadius);
        bodies.push_back(g->addComponent<ls::Rigidbody>());
        // Matches the bare balls, whose construction info defaults to no angular damping.
        bodies.back()->angularDrag = 0;
        balls.push_back(g->addComponent<game::SoccerBall>());
    }
    // These are statics and outlive the engine, so each run has to reset them.
    game::Soccer::gameOver = false;
    game::Soccer::score = 0;
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        if (s % kRelaunch == 0)
            for (int i = 0; i < n; ++i) {
                Kick k = kickOf(i);
                bodies[static_cast<size_t>(i)]->transform().setPosition(v3(k.from));
                bodies[static_cast<size_t>(i)]->setVelocity(v3(k.velocity));
                bodies[static_cast<size_t>(i)]->setAngularVelocity({0, 0, 0});
                // Re-arms the ball for the new kick, as clearing its scored entry does in the bare
                // loop.
                balls[static_cast<size_t>(i)]->hasTriggered = false;
            }
        physics->step(kDt);
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(game::Soccer::score);
    engine.reset();
    return ms;
}

void BM_ZonesOursOverBullet(benchmark::State& state) {
    ls::Log::setQuiet(true);
    int n = static_cast<int>(state.range(0));
    double ours = 0, alone = 0;
    for (auto _ : state) {
        alone += bulletAlone(n);
        ours += ourWorld(n);
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["bullet_ms"] = alone / runs;
    state.counters["ours_ms"] = ours / runs;
    // Total over total, not a mean of ratios: bare runs of 100 and 200 ms against 110 and 260 ms
    // give 370 / 300 = 1.23, where the mean would be 1.2.
    state.counters["ratio"] = ours / alone;
}

// The benchmark's own time column also covers setup and teardown of both halves; the counters hold
// the step loops alone.
BENCHMARK(BM_ZonesOursOverBullet)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace soccer_zones

int main(int argc, char** argv) {
    ls::bench::compose();
    return ls::bench::runWithGoal(argc, argv, "ratio at most 1.25 at 200 balls");
}

// Cutting a whole cookie, our engine against Bullet alone: N static trigger
// pieces on a ring, a kinematic tip that goes once round it in 5 s (250
// steps of 0.02 s), and every piece it touches turned dynamic to fall away
// and removed a second later, as the needle level does. Ours runs whole
// engine frames (contacts to a behaviour, a body added at run time, deferred
// destroys). Prints our time over Bullet's for each N (goal: at most 1.5,
// and both growing in line with N).
//
//   ninja -C build/release bench_cookie_cut && build/release/bench_cookie_cut
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/app/engine.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace cookie_cut_bench {

constexpr int kSteps = 250; // 5 s
constexpr float kDt = 0.02f;
// The ring's length is n times this, so the piece count changes the ring's size and not how
// densely it is packed.
constexpr float kSpacing = 0.11f; // between pieces along the ring, units
constexpr float kPiece = 0.1f;    // piece size, units
// At 800 pieces the ring is 800 * 0.11 = 88 units round, so one of the 250 steps moves the tip
// 0.352 units. That is under its 0.6 diameter, so successive positions overlap and leave no gap
// along the ring. More pieces or fewer steps need this checked again.
constexpr float kTip = 0.3f;      // tip radius: covers a step at the largest size
// 50 steps of 0.02 s match the 1.0 s delay BenchCutter gives ls::destroy; change both together or
// the two sides carry different loads.
constexpr int kFallSteps = 50;    // a cut piece lives 1 s more

// Works back from the circumference: 200 pieces make 22 units, a radius of about 3.5.
float ringRadius(int n) {
    return static_cast<float>(n) * kSpacing / (2 * static_cast<float>(M_PI));
}
// `turn` is a fraction of the circle, anticlockwise from +x: 0 gives (r, 0) and 0.25 gives (0, r).
btVector3 onRing(int n, float turn) {
    float a = 2 * static_cast<float>(M_PI) * turn, r = ringRadius(n);
    return {r * std::cos(a), r * std::sin(a), 0};
}
// Step 0 and step kSteps are the same point, so the tip closes the ring.
btVector3 tipAt(int n, int step) {
    return onRing(n, static_cast<float>(step) / static_cast<float>(kSteps));
}

// Does by hand what the engine does for BenchCutter: after each step it reads the contact
// manifolds, swaps touched pieces for falling bodies and drops those whose second is up. Each
// iteration builds a fresh world with the clock paused.
void BM_BulletAlone(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int cutTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ls::bench::BareBulletWorld bullet;
        btDiscreteDynamicsWorld& world = bullet.world;
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet takes half extents, hence the 0.5; the engine's setSize below takes the full
        // size.
        btBoxShape pieceShape(btVector3(kPiece, kPiece, kPiece) * 0.5f);
        btSphereShape tipShape(kTip);
        // A piece goes from `still` to `falling` to neither, and `removeAt` stays -1 until it is
        // cut.
        struct PieceBody {
            std::unique_ptr<btCollisionObject> still;
            std::unique_ptr<btRigidBody> falling;
            int removeAt = -1;
        };
        // Sized once and never grown: `hits` and `fallen` keep pointers into it.
        std::vector<PieceBody> pieces(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto& p = pieces[static_cast<size_t>(i)];
            p.still = std::make_unique<btCollisionObject>();
            p.still->setCollisionShape(&pieceShape);
            p.still->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                   onRing(n, (i + 0.5f) / static_cast<float>(n))));
            p.still->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The index leads from a contact back to its piece; the tip and falling bodies get
            // negative ones so the contact loop skips them.
            p.still->setUserIndex(i);
            world.addCollisionObject(p.still.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter);
        }
        btRigidBody::btRigidBodyConstructionInfo tipInfo(0, nullptr, &tipShape);
        btRigidBody tip(tipInfo);
        // Replaces the whole flag set, which drops the static flag that zero mass gave the body.
        tip.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
        tip.setActivationState(DISABLE_DEACTIVATION);
        tip.setWorldTransform(btTransform(btQuaternion::getIdentity(), tipAt(n, 0)));
        tip.setUserIndex(-1);
        // The filters are given because Bullet's default for a kinematic body masks out the static
        // group, and the tip would then meet no piece.
        world.addRigidBody(&tip, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        btVector3 inertia;
        pieceShape.calculateLocalInertia(1, inertia);
        int cut = 0;
        std::vector<PieceBody*> hits, fallen;
        size_t gone = 0;
        state.ResumeTiming();
        for (int s = 1; s <= kSteps; ++s) {
            tip.setWorldTransform(btTransform(btQuaternion::getIdentity(), tipAt(n, s)));
            // Zero substeps makes Bullet take one step of exactly kDt, with no leftover time
            // carried over.
            world.stepSimulation(kDt, 0, kDt);
            hits.clear();
            for (int m = 0; m < bullet.dispatcher.getNumManifolds(); ++m) {
                btPersistentManifold* pm = bullet.dispatcher.getManifoldByIndexInternal(m);
                // Bullet may store the pair either way round, so both bodies are checked.
                const btCollisionObject* other = pm->getBody0() == &tip   ? pm->getBody1()
                                                 : pm->getBody1() == &tip ? pm->getBody0()
                                                                          : nullptr;
                if (!other || other->getUserIndex() < 0) continue;
                bool touching = false;
                // A manifold can hold points that are close but still apart; only a negative
                // distance is an overlap.
                for (int c = 0; c < pm->getNumContacts() && !touching; ++c)
                    touching = pm->getContactPoint(c).getDistance() < 0;
                auto& p = pieces[static_cast<size_t>(other->getUserIndex())];
                if (touching && p.still && other == p.still.get()) hits.push_back(&p);
            }
            // Cutting waits until the manifolds have been walked, since removing an object
            // releases its manifolds and reorders the list being indexed.
            for (PieceBody* p : hits) {
                // Cut: the still piece gives way to a falling body.
                btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &pieceShape, inertia);
                p->falling = std::make_unique<btRigidBody>(info);
                p->falling->setWorldTransform(p->still->getWorldTransform());
                p->falling->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                p->falling->setUserIndex(-2);
                // The world holds raw pointers, so the object leaves it before being freed.
                world.removeCollisionObject(p->still.get());
                p->still.reset();
                world.addRigidBody(p->falling.get());
                // A piece cut at step 12 leaves at step 62. One cut after step 200 outlasts the
                // loop and is removed in the teardown.
                p->removeAt = s + kFallSteps;
                fallen.push_back(p);
                ++cut;
            }
            // Cut pieces leave in the order they were cut.
            for (; gone < fallen.size() && fallen[gone]->removeAt == s; ++gone) {
                world.removeRigidBody(fallen[gone]->falling.get());
                fallen[gone]->falling.reset();
            }
        }
        state.PauseTiming();
        cutTotal = cut;
        // Whatever remains must leave the world here, because the bodies are destroyed before the
        // world that points to them.
        for (auto& p : pieces) {
            if (p.still) world.removeCollisionObject(p.still.get());
            if (p.falling) world.removeRigidBody(p.falling.get());
        }
        world.removeRigidBody(&tip);
        state.ResumeTiming();
    }
    state.counters["cut"] = cutTotal;
}

// The needle level's cut, without its sounds and panels.
class BenchCutter final : public ls::Behaviour {
    LS_COMPONENT(BenchCutter)
public:
    static void reflect(ls::Reflector<BenchCutter>&) {}
    int cut = 0;
    void onTriggerEnter(ls::Collider& other) override {
        ls::GameObject& piece = other.gameObject();
        if (!piece.compareTag("toCut")) return;
        // Retagging first means a later enter by the same piece stops at the tag check, so it is
        // counted once.
        piece.setTag("Finish");
        ++cut;
        if (!piece.getComponent<ls::Rigidbody>()) {
            piece.addComponent<ls::Rigidbody>();
            ls::destroy(&piece, 1.0f);
        }
    }
};

// Same ring, tip path and step count as the Bullet side, but the cutting happens in BenchCutter,
// called back from within engine frames.
void BM_OurEngine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ls::Log::setQuiet(true);
    int cutTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto engine = ls::bench::emptyEngine(error);
        if (!engine) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < n; ++i) {
            ls::GameObject* go = ls::world().createObject("Piece");
            go->setTag("toCut");
            btVector3 at = onRing(n, (i + 0.5f) / static_cast<float>(n));
            go->transform().setPosition({at.x(), at.y(), at.z()});
            auto* box = go->addComponent<ls::BoxCollider>();
            box->setSize(ls::Vec3(kPiece));
            box->setTrigger(true);
        }
        ls::GameObject* tip = ls::world().createObject("Tip");
        btVector3 start = tipAt(n, 0);
        tip->transform().setPosition({start.x(), start.y(), start.z()});
        auto* body = tip->addComponent<ls::Rigidbody>();
        body->setKinematic(true);
        body->setUseGravity(false);
        auto* sphere = tip->addComponent<ls::SphereCollider>();
        sphere->setRadius(kTip);
        sphere->setTrigger(true);
        auto* cutter = tip->addComponent<BenchCutter>();
        engine->frame(0); // starts, without a physics step
        state.ResumeTiming();
        for (int s = 1; s <= kSteps; ++s) {
            // The tip moves before the frame, as the Bullet side moves its tip before stepping.
            btVector3 p = tipAt(n, s);
            tip->transform().setPosition({p.x(), p.y(), p.z()});
            engine->frame(kDt);
        }
        state.PauseTiming();
        // Read before the reset, while the engine that the cutter belongs to still exists.
        // Shutting down stays outside the timing.
        cutTotal = cutter->cut;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["cut"] = cutTotal;
}

LS_COMPONENT_TYPE(BenchCutter)

BENCHMARK(BM_BulletAlone)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The counts must match the Bullet side's: a ratio is printed only for an argument both ran.
BENCHMARK(BM_OurEngine)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace cookie_cut_bench

int main(int argc, char** argv) {
    ls::bench::compose();
    // The prefix must match the function's name, as it is how the reporter tells our times from
    // Bullet's.
    return ls::bench::runWithRatios(argc, argv, "BM_OurEngine", "pieces  ours/Bullet (goal <= 1.5)",
                                    [](int n, double r) { std::printf("%6d  %.3f\n", n, r); });
}

/*
 * Checks how a rigid body turns pushes, gravity, drag, constraints and transform edits into
 * motion. The tests build bodies in a fresh fixture world, set them up before stepping, then
 * advance whole 0.02 s steps and read back velocity, position or sleep state. Pushes take effect
 * in the step that follows, so expected values are worked out per step and the order of setup
 * calls and steps matters. Most tests switch gravity off so that only the effect under test moves
 * the body.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace ls::test {
namespace {

// Must equal the fixture's step length, since the expected velocities below are computed from it.
constexpr float kStep = 0.02f;

void expectNear(Vec3 got, Vec3 want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// deltaV is the velocity expected from rest after one step, so it already includes the step length
// and the mass where the mode uses them.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 amount;
    Vec3 deltaV;
};

TEST(Rigidbody, EachForceModeChangesVelocityOnceByItsRule) {
    // Force gives amount·dt/mass: 10·0.02/2 = 0.1. Impulse gives amount/mass: 27/3 = 9.
    // Acceleration gives amount·dt: 50·0.02 = 1. VelocityChange is taken as it is.
    const ForceCase cases[] = {
        {"force over one step", ForceMode::Force, 1, {10, 100, 1000}, Vec3(10, 100, 1000) * kStep},
        {"force on 2 kg", ForceMode::Force, 2, {10, 0, 0}, {0.1f, 0, 0}},
        {"impulse", ForceMode::Impulse, 1, {0, 27, 27}, {0, 27, 27}},
        {"impulse on 3 kg", ForceMode::Impulse, 3, {0, 27, -27}, {0, 9, -9}},
        {"acceleration ignores mass", ForceMode::Acceleration, 4, {0, 50, 0}, {0, 1, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, 5, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        PhysicsFixture f;
        auto* rb = f.box("Body", {0, 0, 0}, Vec3(1), true)->getComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(c.mass);
        rb->angularDrag = 0;
        rb->addForce(c.amount, c.mode);
        f.steps(1);
        expectNear(rb->velocity(), c.deltaV, 1e-4f, c.name);
        f.steps(3);
        expectNear(rb->velocity(), c.deltaV, 1e-4f, c.name); // not applied again
    }
}

TEST(Rigidbody, FallsHalfGTSquaredWithinTheSemiImplicitStepError) {
    PhysicsFixture f;
    GameObject* go = f.box("Falling", {0, 10, 0}, Vec3(1), true);
    f.steps(50); // 1 s
    float drop = 10 - go->transform().position().y;
    // Semi-implicit Euler: g·dt²·n(n+1)/2 = 5.003 for n = 50; exact 4.905.
    EXPECT_NEAR(drop, 5.003f, 0.01f);
    // Velocity has no stepping error here: 50 steps of 9.81·0.02 add up to 9.81. Only the position
    // differs from the exact fall.
    EXPECT_NEAR(go->getComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusDragDt) {
    PhysicsFixture f;
    auto* rb = f.sphere("Marble", {0, 0, 0}, 0.5f, true)->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({10, 0, 0});
    rb->drag = 50; // 1 / (1 + 50·0.02) = 1/2 per step
    f.steps(1);
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
    // Fifteen halvings in all leave 10/2^15, about 0.0003, well under the limit.
    f.steps(14); // 0.3 s in all
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

TEST(Rigidbody, AddedAtRunTimeTakesOverAndFalls) {
    PhysicsFixture f;
    GameObject* piece = f.box("Piece", {0, 5, 0}, Vec3(1));
    f.steps(10);
    EXPECT_FLOAT_EQ(piece->transform().position().y, 5); // a static collider stays
    piece->addComponent<Rigidbody>();
    f.steps(25);
    // 25 steps fall 9.81·0.02²·25·26/2, about 1.28, so y ends near 3.72.
    EXPECT_LT(piece->transform().position().y, 4);
}

TEST(Rigidbody, KinematicFollowsItsTransformUntilMadeDynamic) {
    PhysicsFixture f;
    GameObject* go = f.box("Contestant", {0, 2, 0}, Vec3(1), true);
    auto* rb = go->getComponent<Rigidbody>();
    rb->setKinematic(true);
    rb->addForce({0, 100, 0}, ForceMode::Impulse); // ignored: kinematic
    f.steps(10);
    EXPECT_FLOAT_EQ(go->transform().position().y, 2);
    go->transform().setPosition({1, 3, 0});
    f.steps(2);
    EXPECT_EQ(go->transform().position(), Vec3(1, 3, 0));

    // Flung as the rope is lost: made dynamic and pushed in the same call.
    // A push given just before the switch, while still kinematic, is lost.
    rb->addForce({0, 100, 0}, ForceMode::Impulse);
    // The order matters: only the push after this line may count. Had the earlier one been kept, y
    // velocity would be about 100 higher.
    rb->setKinematic(false);
    rb->addForce({0, 27, 27}, ForceMode::Impulse);
    f.steps(1);
    // Gravity already acts in the step that applies the push, hence 27 - 0.196 upwards.
    expectNear(rb->velocity(), {0, 27 - 9.81f * kStep, 27}, 1e-3f, "flung");
}

TEST(Rigidbody, ZeroMassLogsOnceAndActsAsOneKilogram) {
    PhysicsFixture f;
    Log::setQuiet(true);
    GameObject* go = f.box("Weightless", {0, 0, 0}, Vec3(1), true);
    auto* rb = go->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(0);
    rb->addForce({0, 0, 4}, ForceMode::Impulse);
    f.steps(5);
    Log::setQuiet(false);
    // Stops the test here if no line was logged, because the checks below index the first one.
    ASSERT_EQ(f.errors().size(), 1u);
    EXPECT_NE(f.errors()[0].find("/Weightless"), std::string::npos);
    EXPECT_NE(f.errors()[0].find("mass"), std::string::npos);
    EXPECT_NEAR(rb->velocity().z, 4, 1e-4f);
    // Dividing by the zero mass would have made the position infinite or NaN.
    EXPECT_TRUE(std::isfinite(go->transform().position().z));
}

TEST(Rigidbody, FrozenAxesDoNotMove) {
    PhysicsFixture f;
    GameObject* go = f.box("Runner", {0, 0, 0}, Vec3(1), true);
    auto* rb = go->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setConstraints(FreezePositionX | FreezeRotation);
    rb->addForce({5, 0, 5}, ForceMode::VelocityChange);
    rb->addTorque({0, 10, 0}, ForceMode::VelocityChange);
    f.steps(10);
    EXPECT_FLOAT_EQ(go->transform().position().x, 0);
    // The free axis still moves: 5·0.02·10 steps = 1 unit.
    EXPECT_GT(go->transform().position().z, 0.5f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6f);
}

TEST(Rigidbody, MovingTheTransformTeleportsADynamicBody) {
    PhysicsFixture f;
    GameObject* go = f.box("Ball", {0, 0, 0}, Vec3(1), true);
    go->getComponent<Rigidbody>()->setUseGravity(false);
    f.steps(2);
    go->transform().setPosition({3, 4, 5});
    f.steps(2);
    // With no gravity or velocity the body must stay exactly where it was put, so a pose written
    // back from before the move would show.
    EXPECT_EQ(go->transform().position(), Vec3(3, 4, 5));
}

TEST(Rigidbody, RestsOnTheFloorAndSleeps) {
    PhysicsFixture f;
    f.floor();
    GameObject* go = f.box("Crate", {0, 2, 0}, Vec3(1), true);
    // The 1.5 unit drop takes about 0.55 s of these 4 s; the rest lets the crate settle and fall
    // asleep with its centre half a unit above the floor.
    f.steps(200);
    EXPECT_NEAR(go->transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(go->getComponent<Rigidbody>()->isSleeping());
}

TEST(Rigidbody, PushesThatCancelLeaveItAsleepAndTheNextPushWakesIt) {
    PhysicsFixture f;
    f.floor();
    auto* rb = f.box("Crate", {0, 2, 0}, Vec3(1), true)->getComponent<Rigidbody>();
    f.steps(200);
    ASSERT_TRUE(rb->isSleeping());
    // Both pushes land in the same step, so their sum is zero when it runs.
    rb->addForce({5, 0, 0});
    rb->addForce({-5, 0, 0});
    f.steps(1);
    EXPECT_TRUE(rb->isSleeping());
    rb->addForce({0, 3, 0}, ForceMode::VelocityChange);
    f.steps(1);
    EXPECT_FALSE(rb->isSleeping());
    // One step of gravity takes about 0.2 off the 3 given.
    EXPECT_GT(rb->velocity().y, 2);
}

} // namespace
} // namespace ls::test

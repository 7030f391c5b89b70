/*
 * Builds small physics scenes, runs them in fixed steps and checks which trigger and collision
 * hooks each side hears, and when. PhysicsFixture makes the objects, and the recorders it attaches
 * log hooks as "kind:Other", where Other is the name of the partner. Tests count those entries or
 * look at the first and last one. Where a test clears a log between two runs of steps, the later
 * counts cover the second run alone.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace ls::test {
namespace {

// Gives whatever it touches a rigid body, as a cutting tip does.
class Dropper final : public Behaviour {
    LS_COMPONENT(Dropper)
public:
    static void reflect(Reflector<Dropper>&) {}
    void onTriggerEnter(Collider& other) override {
        // The check keeps a partner that already has a body, or is touched again later, from being
        // given a second one.
        if (!other.gameObject().getComponent<Rigidbody>())
            other.gameObject().addComponent<Rigidbody>();
    }
};
LS_COMPONENT_TYPE(Dropper)

TEST(Contacts, ATriggerPassedThroughGivesOneEnterAndOneExitOnBothSides) {
    PhysicsFixture f;
    GameObject* zone = f.box("Zone", {0, 0, 0}, Vec3(2));
    zone->getComponent<BoxCollider>()->setTrigger(true);
    // The ball overlaps the zone while its centre is between x = -1.5 and 1.5 (half the zone, 1,
    // plus the radius, 0.5). At 5 units/s that takes 0.6 s, about 30 steps, well over the 5 stays
    // asked for.
    GameObject* ball = f.sphere("Ball", {-3, 0, 0}, 0.5f, true);
    auto* rb = ball->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});
    auto* zoneLog = f.record(zone);
    auto* ballLog = f.record(ball);
    f.steps(100); // 2 s: from x = -3 to x = 7
    for (auto* log : {zoneLog, ballLog}) {
        const std::string other = log == zoneLog ? "Ball" : "Zone";
        EXPECT_EQ(log->count("triggerEnter:" + other), 1);
        EXPECT_EQ(log->count("triggerExit:" + other), 1);
        EXPECT_GT(log->count("triggerStay:" + other), 5);
        ASSERT_FALSE(log->log.empty());
        EXPECT_EQ(log->log.front(), "triggerEnter:" + other);
        EXPECT_EQ(log->log.back(), "triggerExit:" + other);
    }
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f); // a trigger does not push
}

TEST(Contacts, BodiesRestingInContactGetStayEveryStep) {
    PhysicsFixture f;
    GameObject* floor = f.floor();
    // The crate's underside starts at 0.6 - 0.5 = 0.1 above the floor's top at y = 0, so it has to
    // land within the first 30 steps.
    GameObject* crate = f.box("Crate", {0, 0.6f, 0}, Vec3(1), true);
    auto* crateLog = f.record(crate);
    auto* floorLog = f.record(floor);
    f.steps(30);
    EXPECT_EQ(crateLog->count("collisionEnter:Floor"), 1);
    // Clearing after the landing leaves exactly one stay per step to count, 40 for 40 steps.
    crateLog->clear();
    floorLog->clear();
    f.steps(40); // it falls asleep meanwhile; the contact still counts
    EXPECT_EQ(crateLog->count("collisionStay:Floor"), 40);
    EXPECT_EQ(floorLog->count("collisionStay:Crate"), 40);
    EXPECT_EQ(crateLog->count("collisionExit:Floor"), 0);

    const Collision& c = crateLog->collisions.back();
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.collider, floor->getComponent<BoxCollider>());
    // The floor was made without a body, so the crate's collision has a collider to name but no
    // rigidbody.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f); // from the floor up to the crate
    EXPECT_EQ(c.contacts[0].thisCollider, crate->getComponent<BoxCollider>());
    const Collision& seen = floorLog->collisions.back();
    EXPECT_EQ(seen.rigidbody, crate->getComponent<Rigidbody>());
    // The same contact seen from the other side: the normal points towards whoever receives the
    // hook, so its sign flips.
    EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-3f);
}

TEST(Contacts, AHookAddedDuringAContactHearsItFromTheNextStep) {
    PhysicsFixture f;
    f.floor();
    GameObject* crate = f.box("Crate", {0, 0.6f, 0}, Vec3(1), true);
    f.steps(30); // resting, with nobody listening
    auto* log = f.record(crate);
    f.steps(1);
    // The contact is old but the listener is new, so its first hook is an enter, not a stay; stays
    // follow from the step after.
    EXPECT_EQ(log->count("collisionEnter:Floor"), 1);
    f.steps(1);
    EXPECT_EQ(log->count("collisionStay:Floor"), 1);
}

TEST(Contacts, MakingAColliderATriggerEndsTheCollisionOnTheNextStep) {
    PhysicsFixture f;
    f.floor();
    GameObject* player = f.box("Player", {0, 0.5f, 0}, Vec3(1), true);
    auto* log = f.record(player);
    f.steps(10);
    log->clear();
    player->getComponent<BoxCollider>()->setTrigger(true);
    // A single step has to report both changes: the solid contact ends and the trigger overlap
    // begins.
    f.steps(1);
    EXPECT_EQ(log->count("collisionExit:Floor"), 1);
    EXPECT_EQ(log->count("triggerEnter:Floor"), 1);
    f.steps(60);
    // The floor spans y = -1 to 0, so a box of height 1 is clear of it once its centre is below
    // -1.5; at -2 the trigger exit must have come.
    EXPECT_LT(player->transform().position().y, -2); // falls through the floor
    EXPECT_EQ(log->count("triggerExit:Floor"), 1);
}

// One row of the pair table. moverKinematic has no effect when moverHasBody is false, since there
// is no body to set it on.
struct PairCase {
    const char* name;
    bool moverHasBody;
    bool moverKinematic;
    bool zoneTrigger;
    const char* expected; // the zone's first hook, or "" for none
};

TEST(Contacts, WhichPairsGetHooks) {
    const PairCase cases[] = {
        {"kinematic into a static trigger", true, true, true, "triggerEnter:Mover"},
        {"kinematic into a static solid", true, true, false, ""},
        {"static moved into a static trigger", false, false, true, ""},
        {"dynamic into a static solid", true, false, false, "collisionEnter:Mover"},
    };
    for (const auto& c : cases) {
        PhysicsFixture f;
        GameObject* zone = f.box("Zone", {0, 0, 0}, Vec3(2));
        zone->getComponent<BoxCollider>()->setTrigger(c.zoneTrigger);
        auto* log = f.record(zone);
        GameObject* mover = f.box("Mover", {-5, 0, 0}, Vec3(1), c.moverHasBody);
        if (auto* rb = mover->getComponent<Rigidbody>()) {
            rb->setKinematic(c.moverKinematic);
            rb->setUseGravity(false);
        }
        // Steps run first with the pair apart (the mover's edge at -4.5, the zone's at -1), so any
        // hook logged comes from the move that follows.
        f.steps(2);
        mover->transform().setPosition({0, 0, 0}); // moved by its transform, into the zone
        f.steps(2);
        if (*c.expected) {
            // Must stop the test here when the log is empty, because front() on an empty vector is
            // undefined.
            ASSERT_FALSE(log->log.empty()) << c.name;
            EXPECT_EQ(log->log.front(), c.expected) << c.name;
        } else {
            EXPECT_TRUE(log->log.empty()) << c.name;
        }
    }
}

TEST(Contacts, ABodyAddedInsideATriggerHookDropsAway) {
    PhysicsFixture f;
    GameObject* piece = f.box("Piece", {0, 0, 0}, Vec3(0.5f));
    piece->getComponent<BoxCollider>()->setTrigger(true);
    GameObject* tip = f.sphere("Tip", {-3, 0.0f, 0}, 0.2f, true);
    tip->getComponent<Rigidbody>()->setKinematic(true);
    tip->addComponent<Dropper>();
    f.steps(1);
    // Ten moves of 0.3 take the tip from -3 to 0. They touch once the tip is within 0.25 + 0.2 =
    // 0.45 of the piece: at -0.6 after eight moves it is short, at -0.3 after nine it overlaps and
    // the hook adds the body.
    for (int i = 0; i < 10; ++i) { // the tip follows the finger
        tip->transform().translate({0.3f, 0, 0});
        f.steps(1);
    }
    ASSERT_NE(piece->getComponent<Rigidbody>(), nullptr);
    f.steps(25);
    EXPECT_LT(piece->transform().position().y, -1);
}

TEST(Contacts, ADestroyedPartnerEndsWithoutAnExit) {
    PhysicsFixture f;
    f.floor();
    GameObject* food = f.box("Food", {0, 0.5f, 0}, Vec3(1), true);
    // The eater stands on the food, whose top is at y = 1, so removing the food leaves it one unit
    // to fall.
    GameObject* eater = f.box("Eater", {0, 1.5f, 0}, Vec3(1), true);
    auto* log = f.record(eater);
    f.steps(10);
    ASSERT_EQ(log->count("collisionEnter:Food"), 1);
    f.world().destroy(food);
    f.steps(30);
    EXPECT_EQ(log->count("collisionExit:Food"), 0);
    EXPECT_EQ(log->count("collisionEnter:Floor"), 1); // dropped onto the floor
}

} // namespace
} // namespace ls::test

/*
 * Checks what a ray hits, and how colliders take their place, size and pose from their transforms
 * and settings. The rays that hit run straight down from y = 10, so the expected distance is 10
 * minus the height of the shape's top. Tests on the two static panels cast without running a step,
 * so a query has to see changes made just before it; tests that move kinematic bodies step first.
 * The last ones feed in bad values or a scene entry and check the logged errors or the loaded
 * fields.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace ls::test {
namespace {

const Ray kDown{{0, 10, 0}, {0, -1, 0}};

// Two panels under the ray: a glass panel on layer 8 at y = 2 above a
// finish panel on layer 9 at y = 0.
struct Panels : PhysicsFixture {
    GameObject* glass;
    GameObject* finish;
    Panels() {
        glass = box("Glass", {0, 2, 0}, {2, 0.2f, 2});
        glass->setLayer(8);
        finish = box("Finish", {0, 0, 0}, {2, 0.2f, 2});
        finish->setLayer(9);
    }
};

TEST(Raycast, HitsOnlyCollidersInsideTheMask) {
    struct Case {
        const char* name;
        // Bit n stands for layer n, so 1 << 8 lets the ray meet layer 8 alone.
        int mask;
        const char* hit; // object name, or null for a miss
        float distance;
    };
    // The glass top is at 2 + 0.1 = 2.1, which is 7.9 from the ray's start; the finish top at 0.1
    // gives 9.9.
    const Case cases[] = {
        {"all layers", Physics::kAllLayers, "Glass", 7.9f},
        {"glass layer", 1 << 8, "Glass", 7.9f},
        {"finish layer", 1 << 9, "Finish", 9.9f},
        {"neither", 1 << 3, nullptr, 0},
        {"no layer", 0, nullptr, 0},
    };
    Panels f;
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::raycast(kDown, Physics::kInfinity, c.mask, hit);
        if (!c.hit) {
            EXPECT_FALSE(got) << c.name;
            continue;
        }
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << c.name;
    }
}

TEST(Raycast, SwitchedOffOrInactiveCollidersAreNotHit) {
    Panels f;
    RaycastHit hit;
    // Two ways of taking a collider out are tried: switching off the component here and the whole
    // object below. The last cast shows that switching the component on again brings it back.
    f.glass->getComponent<BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::raycast(kDown, hit));
    EXPECT_EQ(&hit.collider->gameObject(), f.finish);
    f.finish->setActive(false);
    EXPECT_FALSE(Physics::raycast(kDown, hit));
    f.glass->getComponent<BoxCollider>()->setEnabled(true);
    ASSERT_TRUE(Physics::raycast(kDown, hit));
    EXPECT_EQ(&hit.collider->gameObject(), f.glass);
}

TEST(Raycast, MaxDistanceLimitsTheRay) {
    Panels f;
    RaycastHit hit;
    // A length of 7.5 ends the ray at y = 2.5, above the glass top of 2.1; 8.5 would reach down to
    // 1.5.
    EXPECT_FALSE(Physics::raycast(kDown, 7.5f, Physics::kAllLayers, hit));
    EXPECT_TRUE(Physics::raycast(kDown, 8.5f, Physics::kAllLayers, hit));
}

TEST(Raycast, FindsAStaticColliderWhereItsTransformMovedIt) {
    Panels f;
    // No step follows the move, so the casts themselves must find the glass gone from x = 0 and
    // present at x = 50.
    f.glass->transform().setPosition({50, 2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(kDown, hit));
    EXPECT_EQ(&hit.collider->gameObject(), f.finish);
    ASSERT_TRUE(Physics::raycast({{50, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), f.glass);
}

TEST(Raycast, ShapesAndCentresAreWhereTheyShouldBe) {
    struct Case {
        const char* name;
        float distance; // from y = 10 down to the top of the shape
    };
    PhysicsFixture f;
    // Each shape sits under its own ray at x = 0, 10, 20, ...
    auto* s = f.sphere("Sphere", {0, 0, 0}, 1.5f);
    (void)s;
    GameObject* cap = f.tw().create("Capsule");
    cap->transform().setPosition({10, 0, 0});
    auto* cc = cap->addComponent<CapsuleCollider>();
    // The height includes the round ends: 4 puts the top at y = 2, not at 2.5.
    cc->setHeight(4);
    cc->setRadius(0.5f);
    GameObject* off = f.box("Offset", {20, 0, 0}, Vec3(1));
    off->getComponent<BoxCollider>()->setCenter({0, 3, 0});
    GameObject* scaled = f.box("Scaled", {30, 0, 0}, Vec3(1));
    scaled->transform().setLocalScale({1, 6, 1});
    GameObject* hull = f.tw().create("Hull");
    hull->transform().setPosition({40, 0, 0});
    auto* mc = hull->addComponent<MeshCollider>();
    mc->setPoints({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 2.5f, 0}});
    mc->setConvex(true);
    // The order must match the x positions, since case i is cast at x = i * 10. The tops are 1.5
    // for the sphere, 2 for the capsule, 3 + 0.5 for the offset box, 0.5 * 6 = 3 for the scaled
    // one and 2.5 for the hull's apex.
    const Case cases[] = {
        {"Sphere", 8.5f}, {"Capsule", 8}, {"Offset", 6.5f}, {"Scaled", 7}, {"Hull", 7.5f}};
    for (int i = 0; i < 5; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({{i * 10.0f, 10, 0}, {0, -1, 0}}, hit)) << cases[i].name;
        EXPECT_EQ(hit.collider->gameObject().name(), cases[i].name);
        EXPECT_NEAR(hit.distance, cases[i].distance, 0.02f) << cases[i].name;
    }
}

// A kinematic body whose one box sits above its origin (a contestant's) is
// found where its transform puts it, turned pose included.
TEST(Raycast, AKinematicBodysOffsetBoxFollowsItsTransform) {
    PhysicsFixture f;
    GameObject* walker = f.box("Walker", {0, 0, 0}, Vec3(1), true);
    walker->getComponent<Rigidbody>()->setKinematic(true);
    walker->getComponent<BoxCollider>()->setCenter({0, 3, 0});
    f.steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(kDown, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 0.02f);
    // Moved and laid on its side: the box is now 3 units along -x of (5, 0, 0).
    walker->transform().setPosition({5, 0, 0});
    walker->transform().setEulerAngles({0, 0, 90});
    f.steps(1);
    // The box now spans x = 1.5 to 2.5, so the old ray at x = 0 passes it by.
    EXPECT_FALSE(Physics::raycast(kDown, hit));
    ASSERT_TRUE(Physics::raycast({{2, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), walker);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

// The same box on a child of a scaled, turned parent (a team on the rope):
// it follows the parent's moves, the scale taken out of its pose.
TEST(Raycast, AKinematicChildsOffsetBoxFollowsItsMovingParent) {
    PhysicsFixture f;
    GameObject* rope = f.world().createObject("Rope");
    rope->transform().setLocalScale(Vec3(2));
    rope->transform().setEulerAngles({0, 0, 90});
    GameObject* walker = f.box("Walker", {0, 0, 0}, Vec3(1), true);
    // Passing false keeps the walker's local pose, so the rope's scale and turn act on it; the
    // expected centre and size below rest on that.
    walker->transform().setParent(&rope->transform(), false);
    walker->getComponent<Rigidbody>()->setKinematic(true);
    walker->getComponent<BoxCollider>()->setCenter({0, 1, 0});
    f.steps(1);
    // Local (0, 1, 0) scaled by 2 and laid along -x: the box's centre at (-2, 0, 0).
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{-2, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), walker);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f) << "a box of 1 scaled by 2";
    // Just the rope is moved; the walker's own local pose is left alone, and its body still has to
    // follow. The box is 2 deep and now spans z = 6 to 8, out of the old ray's way.
    rope->transform().setPosition({0, 0, 7});
    f.steps(1);
    EXPECT_FALSE(Physics::raycast({{-2, 10, 0}, {0, -1, 0}}, hit));
    ASSERT_TRUE(Physics::raycast({{-2, 10, 7}, {0, -1, 0}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), walker);
}

TEST(Raycast, BadInputLogsOneLineAndMisses) {
    Panels f;
    Log::setQuiet(true);
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({{0, 10, 0}, {0, 0, 0}}, hit));
    EXPECT_FALSE(Physics::raycast({{0, 10, 0}, {NAN, -1, 0}}, hit));
    Log::setQuiet(false);
    // One line for each bad ray: the zero direction and the one holding NaN.
    EXPECT_EQ(f.errors().size(), 2u);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST(Colliders, BadSizesLogOnceNamingTheFieldAndStaySafe) {
    struct Case {
        const char* name;
        Vec3 size;
        float top; // y of the box top the fallback gives
    };
    // A negative side counts by its magnitude, so -2 gives a top at 1; a zero side acts as 1,
    // which puts the top at 0.5.
    const Case cases[] = {
        {"negative", {2, -2, 2}, 1},
        {"zero", {2, 0, 2}, 0.5f},
    };
    for (const auto& c : cases) {
        PhysicsFixture f;
        Log::setQuiet(true);
        f.box("Card", {0, 0, 0}, c.size);
        RaycastHit hit;
        bool got = Physics::raycast(kDown, hit);
        // The cast and the steps both meet the bad size, yet one error line is expected in total.
        f.steps(3);
        // Quiet goes off before the first ASSERT, which on failure would leave the test early with
        // the switch still on for later tests.
        Log::setQuiet(false);
        ASSERT_EQ(f.errors().size(), 1u) << c.name;
        EXPECT_NE(f.errors()[0].find("/Card"), std::string::npos) << c.name;
        EXPECT_NE(f.errors()[0].find("'size'"), std::string::npos) << c.name;
        ASSERT_TRUE(got) << c.name;
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f) << c.name;
    }
}

TEST(Colliders, LoadFromASceneEntry) {
    PhysicsFixture f;
    GameObject* go = f.tw().fromJson(R"({"name": "Hoop", "position": [0, 3, 0], "layer": 4,
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 0.5, 2], "center": [0, 1, 0]},
                       {"type": "Rigidbody", "isKinematic": true, "mass": 2, "drag": 0.5}]})");
    ASSERT_NE(go, nullptr);
    auto* box = go->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vec3(2, 0.5f, 2));
    auto* rb = go->getComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(kDown, Physics::kInfinity, 1 << 4, hit));
    // Position 3, centre offset 1 and half of 0.5 make 4.25. The box is a trigger, and the ray
    // hits it all the same.
    EXPECT_NEAR(hit.point.y, 4.25f, 1e-3f);
}

} // namespace
} // namespace ls::test

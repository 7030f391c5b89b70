#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace ls::test {
namespace kinematic_child_test {

// A contestant on a rope: a kinematic 1 × 1 × 3 box two units along the
// rope, which is turned a quarter about Y (so the box lies along X) and
// scaled, then moved one unit along X with its scale changed. Rays from
// above find the box where, and as large as, the rope now puts it.
TEST(KinematicChild, FollowsATurnedScaledParentAtItsTrueSize) {
    struct Case {
        const char* name;
        float scale, laterScale;
    };
    const Case cases[] = {
        {"unscaled", 1, 1},
        {"scaled", 2, 2},
        {"scale dropped to one", 2, 1},
        {"scale taken from one", 1, 0.5f},
    };
    for (const Case& c : cases) {
        PhysicsFixture f;
        Transform& rope = f.tw().create("Rope")->transform();
        rope.setLocalEulerAngles({0, 90, 0});
        rope.setLocalScale(Vec3(c.scale));
        GameObject* man = f.tw().create("Man", &rope);
        man->transform().setLocalPosition({0, 0, 2});
        man->addComponent<BoxCollider>()->setSize({1, 1, 3});
        man->addComponent<Rigidbody>()->setKinematic(true);
        f.steps(1);
        rope.setLocalScale(Vec3(c.laterScale));
        rope.setLocalPosition({1, 0, 0});
        f.steps(1);

        const float s = c.laterScale, centre = 1 + 2 * s;
        RaycastHit hit;
        auto down = [](float x, float z) { return Ray{{x, 10, z}, {0, -1, 0}}; };
        ASSERT_TRUE(Physics::raycast(down(centre + 1.2f * s, 0), hit)) << c.name << ": long way";
        EXPECT_EQ(&hit.collider->gameObject(), man) << c.name;
        EXPECT_NEAR(hit.distance, 10 - 0.5f * s, 1e-3f) << c.name << ": top";
        EXPECT_FALSE(Physics::raycast(down(centre + 1.8f * s, 0), hit))
            << c.name << ": past the end";
        EXPECT_FALSE(Physics::raycast(down(centre, 0.8f * s), hit)) << c.name << ": past the side";
    }
}

} // namespace kinematic_child_test
} // namespace ls::test

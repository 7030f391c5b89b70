#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "levels/glassbridge/Level_4_GlassBreak.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::glassjump_test {
namespace {
using namespace ls;

// Each shard's push is speed × (x, y, z) with x and z whole numbers from -2
// to 1 and y from -4 to -2: every shard goes down, none straight up.
TEST(GlassJumpShards, EveryShardIsPushedDownByAWholeStepOfSpeed) {
    test::TestWorld w;
    test::SceneObject entry = test::SceneObject("Broken").active(false);
    test::SceneJson refs = test::SceneJson::array();
    for (int i = 0; i < 40; ++i) {
        entry.child(
            test::SceneObject("S" + std::to_string(i))
                .position({3.0f * i, 0, 0})
                .with(test::SceneComponent("BoxCollider"))
                .with(test::SceneComponent("Rigidbody", {{"mass", 2}, {"useGravity", false}})));
        refs.push_back("./S" + std::to_string(i));
    }
    w.fromJson(entry
                   .with(test::SceneComponent("Level_4_GlassBreak",
                                              {{"speed", 0.5}, {"list_glass_parts", refs}}))
                   .text());
    GameObject* broken = w.world().findIncludingInactive("Broken");
    broken->setActive(true);
    w.step(2);
    std::set<int> xs, ys;
    for (auto* rb : broken->getComponentsInChildren<Rigidbody>()) {
        Vec3 step = rb->velocity() / (0.5f / 2); // Δv = speed × n / mass
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(step[a], std::round(step[a]), 1e-3f) << "whole steps";
        xs.insert(static_cast<int>(std::round(step.x)));
        ys.insert(static_cast<int>(std::round(step.y)));
        EXPECT_GE(step.z, -2.001f);
        EXPECT_LE(step.z, 1.001f);
    }
    EXPECT_EQ(xs, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(ys, (std::set<int>{-4, -3, -2}));
}

} // namespace
} // namespace game::glassjump_test

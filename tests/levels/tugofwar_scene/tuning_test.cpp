#include <gtest/gtest.h>

#include "levels/tugofwar/Level_3_Arrow.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "platform/core/scene_manager.h"
#include "support/test_world.h"

namespace game::tugofwar_scene_test {
namespace {
using namespace ls;

// The shipped tuning: a player's steady pace raises the arrow, and no fall
// before a decision can stop either team's pull or turn it round.
TEST(TugOfWarScene, SteadyTappingRaisesTheArrowAndFallsNeverStopTheRope) {
    test::TestWorld w;
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[3]));
    w.step(1);
    auto* arrow = w.world().findObjectOfType<Level_3_Arrow>(true);
    auto* rope = w.world().findObjectOfType<Level_3_Conroller>(true);
    ASSERT_TRUE(arrow && rope);

    const float fps = 60, taps = 5; // a second of a player's pace
    float rise = taps * arrow->arrow_forward_speed / fps;
    float sink = (fps - taps) * arrow->arrow_back_speed / fps;
    EXPECT_GT(rise, sink) << "units per second up and down";

    // A team can lose all but seven members before the next fall decides.
    auto fallsBeforeDecision = [](size_t team) {
        return static_cast<float>(team - Level_3_Conroller::kBeatenTeamSize - 1);
    };
    EXPECT_GT(rope->rope_back_speed - 0.25f * fallsBeforeDecision(rope->players.size()), 0)
        << "the player's pull after the player's team has lost all it can";
    EXPECT_GT(rope->rope_forward_speed - 0.25f * fallsBeforeDecision(rope->enemies.size()), 0)
        << "the enemy's pull after the enemy team has lost all it can";
    EXPECT_GE(rope->players.size(), 7u);
    EXPECT_GE(rope->enemies.size(), 7u);
}

} // namespace
} // namespace game::tugofwar_scene_test

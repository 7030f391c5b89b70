#include <gtest/gtest.h>

#include "levels/redlight/PlayerController.h"
#include "levels/redlight/aiplayer.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;

// The shipped scene: the number typed in the menu shows over the player, and
// the crowd is a hundred contestants of both kinds.
TEST(RedLightScene, ShowsTheContestantNumberAndAFullCrowd) {
    test::TestWorld w;
    Prefs::setString("cNumber", "456");
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[1]));
    w.step(2);
    auto* pc = w.world().findObjectOfType<PlayerController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(pc->playerNumber);
    EXPECT_EQ(pc->playerNumber->text, "456");
    auto crowd = w.world().findObjectsOfType<aiplayer>();
    EXPECT_GE(crowd.size(), 100u);
    int women = 0;
    for (auto* a : crowd)
        women += a->femal ? 1 : 0;
    EXPECT_GT(women, 0);
    EXPECT_LT(women, static_cast<int>(crowd.size()));
}

} // namespace
} // namespace game

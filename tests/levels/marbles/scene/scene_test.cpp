#include <gtest/gtest.h>

#include "levels/marbles/MarbleContestant.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace game {
namespace marbles_scene_test {
using namespace ls;

// The shipped scene: the number typed in the menu shows on the contestant,
// and the first marble waits on its stand sweeping its path.
TEST(MarblesScene, ShowsTheContestantNumberAndHandsOutASweptMarble) {
    test::TestWorld w;
    Prefs::setString("cNumber", "456");
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[6]));
    w.step(2);
    auto* who = w.world().findObjectOfType<MarbleContestant>();
    ASSERT_NE(who, nullptr);
    ASSERT_TRUE(who->playerNumber);
    EXPECT_EQ(who->playerNumber->text, "456");
    auto* launch = w.world().findObjectOfType<lvl5marbleinstant>();
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->i, 1);
    GameObject* marble = w.world().findWithTag("marble");
    ASSERT_NE(marble, nullptr);
    auto* body = marble->getComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->continuousCollision());
}

} // namespace marbles_scene_test
} // namespace game

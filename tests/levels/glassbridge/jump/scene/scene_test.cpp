#include <gtest/gtest.h>

#include "levels/glassbridge/Level_4_Controller.h"
#include "levels/glassbridge/Level_4_Ui.h"
#include "platform/core/camera.h"
#include "platform/core/scene_manager.h"
#include "support/test_world.h"

namespace game {
namespace {
using namespace ls;

// The shipped bridge: a contestant who never jumps stands on the start
// platform when the clock runs out, and falls from there all the same, with
// the camera following it down.
TEST(GlassJumpScene, ATimeOutOnTheStartPlatformDropsTheContestantWithTheCamera) {
    test::TestWorld w;
    ASSERT_TRUE(sceneManager().loadNow(sceneManager().buildList()[4]));
    w.step(2);
    auto* bridge = w.world().findObjectOfType<Level_4_Controller>();
    auto* start = w.world().findObjectOfType<Level_4_Ui>();
    ASSERT_TRUE(bridge && start);
    ASSERT_TRUE(w.stepUntil([&] { return bridge->show_start; }, 20)) << "the reveal ends";
    w.simulate(1); // the camera settles behind the contestant
    start->btn_start();
    const Transform& contestant = bridge->transform();
    const Transform& camera = Camera::main()->transform();
    const float standing = contestant.position().y, cameraAt = camera.position().y;
    ASSERT_TRUE(w.stepUntil([&] { return w.tracedLog("lose timer"); }, 35));
    EXPECT_NEAR(contestant.position().y, standing, 0.01f) << "still on the start platform";
    w.simulate(2);
    EXPECT_LT(contestant.position().y, standing - 5) << "fallen through the platform";
    EXPECT_LT(camera.position().y, cameraAt - 3) << "the camera follows the fall";
}

} // namespace
} // namespace game

/*
 * Drives pointer input over a ball and checks the down, up and exit hooks it gets, and the screen
 * position found for it. BallOnScreen sets up the camera first, because it then turns two world
 * points into screen points, one on the ball and one beside it. The tests send presses, moves and
 * releases at these points through frameWith, one frame per event, and read the ball's recorder.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/camera.h"
#include "platform/core/transform.h"
#include "platform/input/screen_locator.h"

namespace ls::test {
namespace {

// A camera at z = -10 looking down +Z at a ball of radius 1 at the origin.
struct BallOnScreen : PhysicsFixture {
    GameObject* ball;
    HookRecorder* hooks;
    Vec2 onBall, offBall;
    BallOnScreen() {
        GameObject* cam = tw().create("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        ball = sphere("Ball", {0, 0, 0}, 1, true);
        ball->getComponent<Rigidbody>()->setKinematic(true);
        hooks = record(ball);
        Vec3 s = Camera::main()->worldToScreenPoint({0, 0, 0});
        onBall = {s.x, s.y};
        // 3 units aside is well clear of a ball of radius 1 seen from 10 away.
        Vec3 side = Camera::main()->worldToScreenPoint({3, 0, 0});
        offBall = {side.x, side.y};
    }
};

TEST(PointerOnColliders, SequencesOfPressMoveAndRelease) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, bool>> steps; // d/m/u, on the ball?
        std::vector<std::string> hooks;
    };
    // The press decides who gets the release: the ball hears "up" even when the pointer has left
    // it, and hears nothing of a release whose press began elsewhere. "exit" needs no press.
    const Case cases[] = {
        {"drag that slides off",
         {{'d', true}, {'m', true}, {'m', false}, {'u', false}},
         {"down", "exit", "up"}},
        {"tap", {{'d', true}, {'u', true}}, {"down", "up"}},
        {"press elsewhere, release on it", {{'d', false}, {'m', true}, {'u', true}}, {}},
        {"hover off without a press", {{'m', true}, {'m', false}}, {"exit"}},
    };
    for (const auto& c : cases) {
        BallOnScreen f;
        for (auto [op, on] : c.steps) {
            Vec2 at = on ? f.onBall : f.offBall;
            f.frameWith([op, at](InputState& in) {
                if (op == 'd')
                    in.press(at);
                else if (op == 'm')
                    in.move(at);
                else
                    in.release(at);
            });
        }
        EXPECT_EQ(f.hooks->log, c.hooks) << c.name;
    }
}

TEST(PointerOnColliders, APressTheUiTookIsIgnored) {
    BallOnScreen f;
    Vec2 at = f.onBall;
    f.frameWith([at](InputState& in) {
        in.press(at);
        in.pointerTakenByUi = true; // a button under the finger claimed it
    });
    // The release must stay silent too, since the ball was not given the press.
    f.frameWith([at](InputState& in) { in.release(at); });
    EXPECT_TRUE(f.hooks->log.empty());
}

TEST(PointerOnColliders, ScriptsFindA3DObjectAtItsColliderCentre) {
    BallOnScreen f;
    auto at = ScreenLocators::locate(*f.ball);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, f.onBall.x, 0.5f);
    EXPECT_NEAR(at->y, f.onBall.y, 0.5f);
    f.ball->transform().setPosition({0, 0, -20}); // behind the camera
    // The ball is now 10 units behind the camera, so there is no screen position to give.
    EXPECT_FALSE(ScreenLocators::locate(*f.ball).has_value());
}

} // namespace
} // namespace ls::test

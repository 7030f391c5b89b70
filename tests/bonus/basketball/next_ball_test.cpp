// The shipped basketball court: a shot stays in sight all the way up, over
// the hoop and down, and the ball brought 0.3 s after it rests where it
// does not hide it.
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/Basketball.h"
#include "bonus/Shooting.h"
#include "platform/core/camera.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "support/input_feeder.h"
#include "support/test_world.h"

namespace game::basketball_test {
namespace {
using namespace ls;

// A ball's disc on screen: centre and radius in pixels.
struct Disc {
    Vec2 at;
    float r;
};
Disc onScreen(Camera& cam, GameObject& ball) {
    Vec3 c = ball.transform().position();
    float radius = 0.5f * std::abs(ball.transform().lossyScale().x); // the mesh's unit sphere
    Vec3 p = cam.worldToScreenPoint(c);
    Vec3 edge = cam.worldToScreenPoint(c + cam.transform().up() * radius);
    return {Vec2(p), glm::length(Vec2(edge) - Vec2(p))};
}

TEST(BasketballScene, TheNextBallLeavesTheShotInSight) {
    test::TestWorld tw;
    test::InputFeeder feed;
    tw.engine().context().addModule(&feed);
    tw.input().screenSize = {540, 960};
    const auto build = sceneManager().buildList();
    auto scene = std::find_if(build.begin(), build.end(),
                              [](const SceneInfo& s) { return s.name == "basketball"; });
    ASSERT_NE(scene, build.end());
    ASSERT_TRUE(sceneManager().loadNow(*scene));
    tw.step(1);
    tw.world().find("Main Camera")->getComponent<Basketball>()->startGame();
    tw.step(1);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto shots = tw.world().findObjectsOfType<Shooting>();
    ASSERT_EQ(shots.size(), 1u);
    GameObject* shot = &shots[0]->gameObject();

    // A straight flick up off the ball, as a player throws.
    Vec2 on = onScreen(*cam, *shot).at, off = on + Vec2{0, 300};
    auto frame = [&](std::function<void(InputState&)> f) {
        feed.next = std::move(f);
        tw.step(1);
    };
    frame([on](InputState& in) { in.press(on); });
    frame([off](InputState& in) { in.move(off); });
    frame([off](InputState& in) { in.release(off); });
    ASSERT_FALSE(shot->getComponent<Rigidbody>()->isKinematic()) << "thrown";

    GameObject* next = nullptr;
    for (int f = 0; f < 240; ++f) { // four seconds: up to the hoop, down and away
        tw.step(1);
        if (!next)
            for (Shooting* s : tw.world().findObjectsOfType<Shooting>())
                if (&s->gameObject() != shot) next = &s->gameObject();
        Disc a = onScreen(*cam, *shot);
        ASSERT_LE(a.at.y + a.r, 960) << "the shot leaves the top of the screen, frame " << f;
        if (!next) continue;
        Disc b = onScreen(*cam, *next);
        ASSERT_GT(glm::length(a.at - b.at), a.r + b.r)
            << "the resting ball hides the shot " << f << " frames after the throw";
    }
    EXPECT_NE(next, nullptr) << "the next ball came";
    tw.engine().context().removeModule(&feed);
}

} // namespace
} // namespace game::basketball_test

#include <gtest/gtest.h>

#include "levels/tugofwar/Level_3_Arrow.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "levels/tugofwar/Level_3_DeadZone.h"
#include "levels/tugofwar/Level_3_Start.h"
#include "platform/core/engine_context.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "support/input_feeder.h"
#include "support/test_world.h"

namespace game::tugofwar_scene_test {
namespace {
using namespace ls;

// The shipped scene, started, at a frame time of its own.
struct ShippedTug {
    test::InputFeeder feeder; // outlives the world that runs it
    std::unique_ptr<test::TestWorld> w;
    Level_3_Arrow* arrow = nullptr;
    Level_3_Conroller* rope = nullptr;

    explicit ShippedTug(double frameTime)
        : w(std::make_unique<test::TestWorld>([&](EngineOptions& o) { o.dt = frameTime; })) {
        w->engine().context().addModule(&feeder);
        EXPECT_TRUE(sceneManager().loadNow(sceneManager().buildList()[3]));
        w->step(1);
        arrow = w->world().findObjectOfType<Level_3_Arrow>(true);
        rope = w->world().findObjectOfType<Level_3_Conroller>(true);
        w->world().findObjectOfType<Level_3_Start>(true)->btn_start();
        w->step(1);
    }
    ~ShippedTug() {
        w->engine().context().removeModule(&feeder);
        w.reset();
    }
    float arrowX() const { return arrow->transform().localPosition().x; }
    void input(std::function<void(InputState&)> f) {
        feeder.next = std::move(f);
        w->step(1);
    }
};

// The shipped gauge: a tap is worth 1500/60 = 25 units and the arrow sinks
// 90 a second, at any frame rate.
TEST(TugOfWarScene, ATapIsWorthTheSameAndTheArrowSinksAsFastAtEveryFrameRate) {
    for (double fps : {60.0, 30.0, 7.0}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ShippedTug t(1 / fps);
        float before = t.arrowX();
        t.input([](InputState& in) { in.press({300, 300}); });
        EXPECT_NEAR(t.arrowX() - before, 25, 1e-3);
        t.input([](InputState& in) { in.release({300, 300}); });
        t.arrow->transform().setLocalPosition({100, 0, 0}); // clear of both ends
        float high = t.arrowX();
        t.w->simulate(1);
        EXPECT_NEAR(high - t.arrowX(), 90, 0.5f) << "a second without taps";
    }
}

// A player's steady pace, five taps a second for two seconds from the
// bottom of the bar, raises the arrow by at least ten taps less two
// seconds of sinking, at every frame rate.
TEST(TugOfWarScene, SteadyTappingRaisesTheArrowAtEveryFrameRate) {
    for (double fps : {60.0, 10.0}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ShippedTug t(1 / fps);
        const float bottom = t.arrowX();
        const int frames = static_cast<int>(fps / 5); // frames from one tap to the next
        for (int tap = 0; tap < 10; ++tap) {
            t.input([](InputState& in) { in.press({300, 300}); });
            t.input([](InputState& in) { in.release({300, 300}); });
            t.w->step(frames - 2);
        }
        EXPECT_GE(t.arrowX() - bottom, 10 * 25 - 2 * 90);
        EXPECT_LE(t.arrowX() - bottom, 10 * 25);
    }
}

// A team can lose all but seven members before the next fall decides; each
// fall costs its team 0.25 of its pull. After the most falls a team can take,
// its pull still moves the rope its way.
TEST(TugOfWarScene, FallsBeforeTheDecisionNeverStopEitherTeamsPull) {
    for (bool playersFall : {true, false}) {
        SCOPED_TRACE(playersFall ? "the player's team falls" : "the enemy team falls");
        ShippedTug t(1.0 / 60);
        auto& team = playersFall ? t.rope->players : t.rope->enemies;
        ASSERT_GE(team.size(), 7u);
        auto* pit = t.w->world().findObjectOfType<Level_3_DeadZone>(true);
        while (team.size() > 7)
            pit->onTriggerEnter(*team.front()->getComponent<Collider>());
        ASSERT_TRUE(t.rope->game_run) << "seven left: not decided yet";
        // The gauge off, the pull is the test's to set.
        t.arrow->gameObject().setActive(false);
        t.rope->can_pull = playersFall; // the weakened team pulls
        float z = t.rope->transform().position().z;
        t.w->step(30);
        float moved = t.rope->transform().position().z - z;
        if (playersFall)
            EXPECT_LT(moved, -0.1f) << "the player's team still pulls the rope its way";
        else
            EXPECT_GT(moved, 0.05f) << "the enemy team still pulls the rope its way";
    }
}

} // namespace
} // namespace game::tugofwar_scene_test

#include <gtest/gtest.h>

#include "penalty_spot.h"
#include "platform/core/scene_manager.h"
#include "platform/render/mesh_renderer.h"

namespace game::soccer_test {
namespace {
using namespace ls;

TEST(Soccer, TheClockWaitsOnTheStartMenu) {
    PenaltySpot p({}, 120);
    EXPECT_EQ(p.text("Best"), "Best: 120");
    EXPECT_TRUE(p.shown("/Canvas/Start menu"));
    EXPECT_FALSE(p.shown("/Canvas/Game over menu"));
    EXPECT_FALSE(p.shown("/Canvas/Score"));
    p.w.simulate(2);
    EXPECT_FLOAT_EQ(p.game->time, 60) << "no clock before PLAY";
    EXPECT_TRUE(p.balls().empty());

    p.game->startGame();
    p.w.step(1);
    EXPECT_FALSE(p.shown("/Canvas/Start menu"));
    EXPECT_FALSE(p.shown("/Canvas/Best"));
    EXPECT_TRUE(p.shown("/Canvas/Score"));
    EXPECT_EQ(p.text("time left"), "60.0");
    EXPECT_EQ(p.balls().size(), 1u);
    p.w.simulate(1.5f);
    EXPECT_EQ(p.text("time left"), "58.5");
}

// At 1/60 s a frame the game ends on frame 3600 of play, at once, and then
// nothing is left to kick.
TEST(Soccer, GameOverOnTheFrameTheMinuteRunsOut) {
    PenaltySpot p;
    p.game->startGame(); // frame 1 of play is the next step
    p.w.step(3599);
    EXPECT_FALSE(Soccer::gameOver);
    EXPECT_FALSE(p.shown("/Canvas/Game over menu"));
    p.w.step(1);
    EXPECT_TRUE(Soccer::gameOver);
    EXPECT_TRUE(p.shown("/Canvas/Game over menu"));
    EXPECT_EQ(p.text("time left"), "");
    EXPECT_EQ(p.text("Score"), "Score: 0");
    p.w.step(2);
    EXPECT_TRUE(p.balls().empty()) << "balls go at game over";
    p.game->spawnBall();
    p.w.step(1);
    EXPECT_TRUE(p.balls().empty()) << "and no new one comes";
}

// TIME UP tells the score and whether it beat the best stored before.
TEST(Soccer, BestIsStoredOnlyWhenBeatenAndTimeUpSaysWhich) {
    struct Case {
        int stored, scored, best;
        bool written;
        const char* line;
    } cases[] = {{0, 0, 0, false, "0 points. Your best: 0"},
                 {90, 90, 90, false, "90 points. Your best: 90"},
                 {90, 60, 90, false, "60 points. Your best: 90"},
                 {60, 150, 150, true, "150 points: a new best!"}};
    for (auto& k : cases) {
        PenaltySpot p({}, k.stored);
        const size_t from = p.w.traced("prefs").size();
        p.game->startGame();
        Soccer::score = k.scored;
        p.game->time = 0.01f;
        p.w.step(3);
        EXPECT_EQ(Prefs::getInt("Best(soccer)"), k.best);
        int writes = 0;
        for (auto& t : p.tracedSince("prefs", from))
            if (t["key"] == "Best(soccer)" && t["op"] == "set") ++writes;
        EXPECT_EQ(writes > 0, k.written) << k.stored << " " << k.scored;
        EXPECT_EQ(p.text("Result"), k.line);
    }
}

TEST(Soccer, KickVectorPushesForwardByTheSwipeLength) {
    struct Case {
        Vec3 from, to, kick;
    } cases[] = {
        {{0, 0, 2}, {0, 1, 2}, {0, 1, 1}},   // straight up the screen
        {{1, 1, 2}, {4, 5, 2}, {3, 4, 5}},   // up and to the right
        {{0, 0, 2}, {-2, 0, 2}, {-2, 0, 2}}, // sideways only
    };
    for (auto& c : cases) {
        Vec3 k = SoccerBall::kickVector(c.from, c.to);
        EXPECT_NEAR(glm::length(k - c.kick), 0, 1e-5f);
    }
}

// A swipe kicks a resting ball once; a release on the press point does not
// kick, and a kicked ball is not kicked again.
TEST(Soccer, OnlyASwipeKicksAndOnlyOnce) {
    PenaltySpot p(SpotSetup{.Force = 0}); // a kicked ball stays on the spot
    p.game->startGame();
    p.w.step(1);
    SoccerBall* ball = p.balls().at(0);
    p.drag({0, 0});
    p.w.simulate(0.5f);
    EXPECT_TRUE(ball->getComponent<Rigidbody>()->isKinematic()) << "a tap does not kick";
    EXPECT_EQ(p.balls().size(), 1u);

    p.drag({0, 300});
    EXPECT_FALSE(ball->getComponent<Rigidbody>()->isKinematic());
    p.drag({0, 300}); // before the next ball comes
    p.w.simulate(0.5f);
    EXPECT_EQ(p.balls().size(), 2u) << "one kick, one new ball";
}

TEST(Soccer, KickSpeedFollowsTheSwipe) {
    PenaltySpot p(SpotSetup{.Force = 50});
    p.game->startGame();
    p.w.step(1);
    SoccerBall* ball = p.balls().at(0);
    Vec2 at = p.spotOnScreen();
    Camera* cam = Camera::main();
    Vec3 a = cam->screenToWorldPoint({at.x, at.y, 3});
    Vec3 b = cam->screenToWorldPoint({at.x + 200, at.y + 300, 3});
    p.drag({200, 300});
    p.w.step(2);
    // The swipe on the ball's plane, with its length as the forward push;
    // one step of that force times Force (50) on 1 kg: Δv = F × 0.02 s.
    Vec3 swipe = b - a;
    Vec3 want = Vec3(swipe.x, swipe.y, glm::length(swipe)) * 50.0f * 0.02f;
    EXPECT_GT(glm::length(swipe), 0.5f);
    EXPECT_NEAR(glm::length(ball->getComponent<Rigidbody>()->velocity() - want), 0, 1e-3f);
}

// A ball scores once, in the first zone it enters; only balls score; the
// 10 zone has no effect; nothing scores after the time is up.
TEST(Soccer, ZonesScoreTheFirstEntryOfABall) {
    PenaltySpot p;
    p.game->startGame();
    p.w.step(1);
    p.send({0, 0, 7}, {0, 0, 12});
    p.w.simulate(1.0f);
    EXPECT_EQ(Soccer::score, 30) << "through the 30 zone and then the 90 zone: 30";
    EXPECT_EQ(p.copiesOf("Fx30"), 1);
    EXPECT_EQ(p.copiesOf("Fx90"), 0);

    struct Case {
        float x;
        int points;
        const char* effect;
    } cases[] = {{6, 10, nullptr}, {-6, 60, "Fx60"}};
    for (auto& c : cases) {
        int before = Soccer::score;
        p.send({c.x, 0, 7}, {0, 0, 12});
        p.w.simulate(1.0f);
        EXPECT_EQ(Soccer::score - before, c.points) << c.x;
        if (c.effect) {
            EXPECT_EQ(p.copiesOf(c.effect), 1) << c.effect;
        }
    }
    EXPECT_EQ(p.copiesOf("Fx90") + p.copiesOf("Fx60") + p.copiesOf("Fx30"), 2)
        << "the 10 zone plays no effect";
    for (auto* g : p.w.world().objects())
        if (g && g->name() == "Fx30" && g->activeSelf()) {
            Quat want = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
            EXPECT_NEAR(std::abs(glm::dot(g->transform().rotation(), want)), 1, 1e-4f)
                << "turned −90° about x";
        }

    int before = Soccer::score;
    GameObject* crate = p.w.world().find("Crate");
    crate->transform().setPosition({0, 0, 7});
    crate->getComponent<Rigidbody>()->setVelocity({0, 0, 12});
    p.w.simulate(1.0f);
    EXPECT_EQ(Soccer::score, before) << "a crate is not a ball";

    Soccer::gameOver = true;
    p.send({0, 0, 7}, {0, 0, 12});
    p.w.simulate(1.0f);
    EXPECT_EQ(Soccer::score, before) << "the score is final at game over";
}

// `lifetime` seconds after the kick every material of the ball turns to
// fade and loses `fadespeed` alpha a second; at zero the ball is gone.
TEST(Soccer, AKickedBallFadesEveryMaterialThenGoes) {
    PenaltySpot p(SpotSetup{.Force = 0, .fadespeed = 2, .lifetime = 1});
    p.w.world()
        .findPath("/Templates/Ball")
        ->getComponent<MeshRenderer>()
        ->setMaterials({Materials::find("red"), Materials::find("green")});
    p.game->startGame();
    p.w.step(1);
    SoccerBall* ball = p.balls().at(0);
    Ref<GameObject> kicked(&ball->gameObject());
    auto* r = ball->getComponent<MeshRenderer>();
    p.drag({0, 300});
    p.w.simulate(0.9f);
    EXPECT_FALSE(ball->decreaseAlpha);
    EXPECT_FALSE(r->drawnMaterial(1).transparent());
    p.w.simulate(0.35f);
    ASSERT_TRUE(kicked);
    EXPECT_TRUE(ball->decreaseAlpha);
    for (size_t slot = 0; slot < 2; ++slot) {
        const Material& m = r->drawnMaterial(slot);
        EXPECT_TRUE(m.transparent()) << slot;
        EXPECT_EQ(m.renderQueue, Material::kTransparentQueue);
        EXPECT_LT(m.color.a, 1.0f) << slot;
        EXPECT_FLOAT_EQ(m.color.a, ball->alpha) << slot;
    }
    EXPECT_EQ(r->drawnMaterial(0).color.r, Materials::find("red")->color.r) << "colour kept";
    p.w.simulate(0.6f);
    EXPECT_FALSE(kicked) << "gone half a second into a fade of 2 a second";
}

TEST(Soccer, RetryReloadsThisSceneOnce) {
    PenaltySpot p({}, -1, true);
    const size_t from = p.w.traced("scene").size();
    p.game->restartGame();
    p.game->restartGame();
    p.w.step(2);
    auto loads = p.loadsSince(from);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["name"], "s0") << "this scene again";
}

} // namespace
} // namespace game::soccer_test

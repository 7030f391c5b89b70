#include <gtest/gtest.h>

#include "basketball_court.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace game::basketball_test {
namespace {
using namespace ls;

// One frame at 60 fps, the slack of anything timed in frames.
constexpr double kFrame = 1.0 / 60 + 1e-4;

double tracedAt(test::TestWorld& w, const std::string& path, bool value) {
    for (auto& a : w.traced("active"))
        if (a["path"] == path && a["value"] == value) return a["t"];
    return -1;
}

TEST(Basketball, StartsOnTheMenuWithTheStoredBest) {
    BasketballCourt c({}, 7);
    EXPECT_EQ(Basketball::chance, 5);
    EXPECT_EQ(Basketball::score, 0);
    EXPECT_TRUE(Basketball::startMenu);
    EXPECT_FALSE(Basketball::gameOver);
    EXPECT_EQ(c.text("Best"), "Best: 7");
    EXPECT_TRUE(c.shown("/Canvas/Start menu"));
    EXPECT_FALSE(c.shown("/Canvas/Game over menu"));
    EXPECT_FALSE(c.shown("/Canvas/Score"));
    EXPECT_EQ(c.balls(), 0) << "no ball before PLAY";

    c.game->startGame();
    c.w.step(1);
    EXPECT_FALSE(c.shown("/Canvas/Start menu"));
    EXPECT_FALSE(c.shown("/Canvas/Best"));
    EXPECT_TRUE(c.shown("/Canvas/Score"));
    EXPECT_EQ(c.text("Score"), "0");
    EXPECT_EQ(c.balls(), 1);
}

// Five throws spend the five balls: the icons go from the last to the first,
// each throw brings the next ball 0.3 s later, no sixth ball comes, and the
// game-over menu shows 7 s after the fifth throw with every thrown ball
// still in the scene.
TEST(Basketball, FiveThrowsThenGameOverSevenSecondsLater) {
    BasketballCourt c(CourtSetup{.forceZ = 0});
    c.game->startGame();
    c.w.step(1);
    for (int k = 1; k <= 5; ++k) {
        c.flick();
        EXPECT_EQ(Basketball::chance, 5 - k);
        EXPECT_EQ(c.iconsShown(), 5 - k) << "icon " << 5 - k << " hides";
        EXPECT_FALSE(c.shown(("/Canvas/I" + std::to_string(5 - k)).c_str()));
        c.w.simulate(0.25f);
        EXPECT_EQ(c.balls(), k) << "the next ball is not there before 0.3 s";
        c.w.simulate(0.1f);
        EXPECT_EQ(c.balls(), k < 5 ? k + 1 : 5) << "after throw " << k;
        // Thrown balls lie off the spot, where the next flick cannot reach them.
        for (auto* b : c.w.world().findObjectsOfType<Rigidbody>())
            if (!b->isKinematic()) b->transform().setPosition({10.0f * k, 0, 30});
    }
    double fifth = c.w.engine().context().time.time - 0.35;
    c.flick(); // no ball on the spot any more
    EXPECT_EQ(Basketball::chance, 0);
    c.w.simulate(6.5f);
    EXPECT_FALSE(Basketball::gameOver);
    c.w.simulate(1.0f);
    EXPECT_TRUE(Basketball::gameOver);
    EXPECT_NEAR(tracedAt(c.w, "/Canvas/Game over menu", true) - fifth, 7.0, 3 * kFrame);
    EXPECT_EQ(c.text("Score"), "Score: 0");
    EXPECT_EQ(c.text("time left"), "");
    EXPECT_EQ(c.balls(), 5) << "thrown balls stay after game over";
}

// A ball is thrown only while it rests on its spot: a tap, or pressing again
// on a ball already thrown (it keeps its Shooting for 0.3 s), throws nothing.
TEST(Basketball, OnlyAFlickOffARestingBallThrows) {
    BasketballCourt c(CourtSetup{.forceZ = 0}); // a thrown ball stays where it is
    c.game->startGame();
    c.w.step(1);
    c.tap();
    c.w.simulate(0.5f);
    EXPECT_EQ(Basketball::chance, 5) << "a tap does not throw";
    EXPECT_EQ(c.balls(), 1);

    c.flick();
    EXPECT_EQ(Basketball::chance, 4);
    c.flick(); // the same ball, still under the finger and still shooting
    EXPECT_EQ(Basketball::chance, 4) << "a ball in flight is not thrown again";
    EXPECT_EQ(c.iconsShown(), 4);
    c.w.simulate(0.5f);
    EXPECT_EQ(c.balls(), 2) << "one new ball, not two";
}

TEST(Basketball, ThrowForceSteersSidewaysOnly) {
    Shooting s;
    s.forceX = 2;
    s.forceY = 300;
    s.forceZ = 150;
    struct Case {
        Vec3 from, to, force;
    } cases[] = {
        {{100, 100, 0}, {100, 400, 0}, {0, 300, 150}},
        {{100, 100, 0}, {130, 400, 0}, {60, 300, 150}},
        {{100, 100, 0}, {40, 90, 0}, {-120, 300, 150}},
    };
    for (auto& k : cases)
        EXPECT_EQ(s.throwForce(k.from, k.to), k.force);
}

// Every entry into the hoop scores and, a second later, shows the
// level-complete panel; nothing scores once the game is over.
TEST(Basketball, EachBasketScoresAndShowsLevelComplete) {
    BasketballCourt c;
    c.game->startGame();
    c.w.step(1);
    c.flick();
    c.w.simulate(1.9f); // 10 units/s over 17 units
    EXPECT_EQ(Basketball::score, 1);
    EXPECT_EQ(c.text("Score"), "1");
    EXPECT_FALSE(c.shown("/Canvas/LevelComplete"));
    c.w.simulate(1.0f);
    EXPECT_TRUE(c.shown("/Canvas/LevelComplete"));
    bool burst = false;
    for (auto* g : c.w.world().objects())
        if (g && g->name() == "Fx" && g->activeSelf())
            burst = burst || glm::length(g->transform().position() - Vec3(0, 0, 20.85f)) < 1e-3f;
    EXPECT_TRUE(burst) << "the effect bursts 0.85 in front of the hoop";

    // The same ball back through the trigger scores again.
    GameObject* ball = nullptr;
    for (auto* b : c.w.world().findObjectsOfType<Rigidbody>())
        if (!b->isKinematic()) ball = &b->gameObject();
    ASSERT_TRUE(ball);
    ball->getComponent<Rigidbody>()->setVelocity({0, 0, -10});
    c.w.simulate(2.0f);
    EXPECT_EQ(Basketball::score, 2);

    Basketball::gameOver = true;
    ball->getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    c.w.simulate(2.0f);
    EXPECT_EQ(Basketball::score, 2) << "the score is final at game over";
}

// The best is written only once the balls have run out, and only when beaten.
TEST(Basketball, BestIsStoredOnlyWhenBeatenAfterTheLastBall) {
    struct Case {
        int stored, scored;
        int expectBest, writes;
    } cases[] = {{0, 0, 0, 0}, {4, 4, 4, 0}, {4, 3, 4, 0}, {2, 5, 5, 1}};
    for (auto& k : cases) {
        BasketballCourt c(CourtSetup{.forceZ = 0}, k.stored);
        int before = c.bestWrites();
        c.game->startGame();
        c.w.step(1);
        Basketball::score = k.scored;
        c.w.step(5);
        EXPECT_EQ(c.bestWrites(), before) << "nothing stored while balls remain";
        Basketball::chance = 0;
        c.w.step(5);
        EXPECT_EQ(Prefs::getInt("Best(basketball)"), k.expectBest) << k.stored << " " << k.scored;
        EXPECT_EQ(c.bestWrites() - before, k.writes) << k.stored << " " << k.scored;
    }
}

// Next raises "level" and loads that scene while the build list has it,
// otherwise a random scene of the list; never an index the list lacks.
TEST(Basketball, NextLoadsTheRaisedLevelOrARandomSceneThatExists) {
    const int count = 13; // the shipped build list
    struct Case {
        int level, stored, loads; // loads -1: any index of the list
    } cases[] = {{4, 5, 5},    {11, 12, 12}, {0, 1, 1},   {12, 13, -1},
                 {15, 16, -1}, {19, 20, -1}, {20, 21, -1}};
    for (auto& k : cases) {
        BasketballCourt c;
        ASSERT_EQ(sceneManager().sceneCountInBuildSettings(), count);
        Prefs::setInt("level", k.level);
        c.game->NextButton();
        c.game->NextButton(); // a second press does nothing
        c.w.step(1);
        EXPECT_EQ(Prefs::getInt("level"), k.stored) << k.level;
        std::vector<int> loads;
        for (auto& s : c.w.traced("scene"))
            if (s["event"] == "load") loads.push_back(s["index"]);
        ASSERT_EQ(loads.size(), 1u) << k.level;
        if (k.loads >= 0)
            EXPECT_EQ(loads[0], k.loads) << k.level;
        else
            EXPECT_TRUE(loads[0] >= 0 && loads[0] < count) << k.level << " loaded " << loads[0];
        GameObject* overlay = c.w.world().find("loading");
        EXPECT_TRUE(overlay->getComponent<Image>()->enabled()) << "the loading overlay shows";
        EXPECT_TRUE(overlay->transform().child(0)->gameObject().activeSelf());
    }
    BasketballCourt c; // the seeded random draw
    for (int level = 12; level <= 19; ++level)
        for (int draw = 0; draw < 20; ++draw) {
            int i = Basketball::nextSceneIndex(level + 1, count);
            EXPECT_TRUE(i >= 0 && i < count) << level;
        }
}

TEST(Basketball, RetryReloadsThisSceneOnceBehindTheOverlay) {
    BasketballCourt c({}, -1, true);
    const size_t from = c.w.traced("scene").size();
    c.game->restartGame();
    c.game->restartGame();
    c.game->NextButton();
    c.w.step(2);
    auto loads = c.loadsSince(from);
    ASSERT_EQ(loads.size(), 1u) << "one scene load for any number of presses";
    EXPECT_EQ(loads[0]["name"], "s0") << "this scene again";
}

} // namespace
} // namespace game::basketball_test

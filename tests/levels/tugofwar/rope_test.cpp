#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "tug_of_war_field.h"

namespace game::tugofwar_test {
namespace {
using namespace ls;

TEST(TugOfWarRope, MovesAtTheSpeedOfWhoeverPulls) {
    TugOfWarField f(FieldSetup{.backSpeed = 1.5f, .forwardSpeed = 0.5f});
    f.w.step(10);
    EXPECT_EQ(f.z(), 0) << "still until the start button";
    f.start->btn_start();
    f.rope->can_pull = true;
    f.w.step(30);
    EXPECT_NEAR(f.z(), -1.5f * 30 * f.w.dt(), 1e-4);
    f.rope->can_pull = false;
    f.w.step(60);
    EXPECT_NEAR(f.z(), -0.75f + 0.5f, 1e-4);
    EXPECT_EQ(f.rope->transform().position().x, 0);
}

TEST(TugOfWarRope, ALimitReachedDecidesOnceAndTheAssemblySnapsToIt) {
    struct Case {
        bool pulling;
        const char* log;
        float limit;
    };
    for (const Case& c : {Case{true, "win", -0.3f}, Case{false, "lose", 0.3f}}) {
        SCOPED_TRACE(c.log);
        // Teams far from the pit: only the limit can decide.
        TugOfWarField f(FieldSetup{.front = 5,
                                   .backSpeed = 1,
                                   .forwardSpeed = 1,
                                   .playerLimit = -0.3f,
                                   .enemyLimit = 0.3f});
        f.start->btn_start();
        f.rope->can_pull = c.pulling;
        ASSERT_TRUE(f.stepUntil([&] { return !f.rope->game_run; }, 2));
        EXPECT_FLOAT_EQ(f.z(), c.limit);
        f.rope->can_pull = !c.pulling;
        f.w.step(120);
        EXPECT_FLOAT_EQ(f.z(), c.limit) << "the rope stays where it was decided";
        EXPECT_EQ(f.logged("win") + f.logged("lose"), 1);
        EXPECT_EQ(f.logged(c.log), 1);
    }
}

// A team of ten, a metre apart, dragged over the pit one by one.
TEST(TugOfWarRope, TheFourthFallOfATeamOfTenEndsTheContestWhereverTheRopeIs) {
    struct Case {
        bool playersFall;
        const char* log;
    };
    for (const Case& c : {Case{true, "lose"}, Case{false, "win"}}) {
        SCOPED_TRACE(c.log);
        TugOfWarField f(FieldSetup{.backSpeed = 2, .forwardSpeed = 2});
        f.start->btn_start();
        f.rope->can_pull = !c.playersFall;
        auto& team = c.playersFall ? f.rope->players : f.rope->enemies;
        std::vector<std::pair<float, float>> speeds; // after each fall: back, forward
        size_t standing = team.size();
        for (int frame = 0; frame < 60 * 10 && f.rope->game_run; ++frame) {
            f.w.step(1);
            if (team.size() != standing) {
                standing = team.size();
                speeds.emplace_back(f.rope->rope_back_speed, f.rope->rope_forward_speed);
            }
        }
        ASSERT_FALSE(f.rope->game_run);
        EXPECT_EQ(team.size(), 6u);
        ASSERT_EQ(speeds.size(), 4u);
        float sign = c.playersFall ? -1.0f : 1.0f; // the player's pull weakens or grows
        for (size_t k = 0; k < speeds.size(); ++k) {
            float change = 0.25f * static_cast<float>(k + 1);
            EXPECT_FLOAT_EQ(speeds[k].first, 2 + sign * change) << "fall " << k + 1;
            EXPECT_FLOAT_EQ(speeds[k].second, 2 - sign * change) << "fall " << k + 1;
        }
        EXPECT_GT(std::abs(f.z()), 3) << "dragged past four members";
        EXPECT_LT(std::abs(f.z()), 100) << "far from either limit";
        EXPECT_EQ(f.logged(c.log), 1);
        EXPECT_EQ(f.logged(c.playersFall ? "win" : "lose"), 0);
    }
}

TEST(TugOfWarRope, AContestantThatFallsLeavesItsTeamFallsAndIsGoneFourSecondsLater) {
    TugOfWarField f(FieldSetup{.front = 0.5f});
    f.start->btn_start();
    GameObject* first = f.at("/Rope/P0");
    ASSERT_TRUE(f.stepUntil([&] { return f.rope->players.size() == 9; }, 2));
    double fell = f.now();
    auto* who = first->getComponent<Level_3_Character>();
    EXPECT_FALSE(who->active);
    EXPECT_EQ(first->getComponent<Animator>()->currentState(), "fall");
    EXPECT_FALSE(first->getComponent<Rigidbody>()->isKinematic());
    Ref<GameObject> gone(first);
    ASSERT_TRUE(f.stepUntil([&] { return !gone; }, 5));
    EXPECT_NEAR(f.now() - fell, 4.0, 2 * f.w.dt());
}

TEST(TugOfWarRope, FallsAfterTheDecisionChangeNothing) {
    // The enemies' front stands just past the player-side limit's reach:
    // the limit decides first, then the rope is held there while the pit
    // is touched by the next members as the test walks them in.
    TugOfWarField f(FieldSetup{.front = 0.5f, .backSpeed = 1, .playerLimit = -0.2f});
    f.start->btn_start();
    f.rope->can_pull = true;
    ASSERT_TRUE(f.stepUntil([&] { return !f.rope->game_run; }, 2));
    size_t players = f.rope->players.size(), enemies = f.rope->enemies.size();
    float back = f.rope->rope_back_speed, forward = f.rope->rope_forward_speed;
    for (float z : {-0.6f, -1.6f, 0.6f, 1.6f}) {
        f.rope->transform().setPosition({0, 0, z});
        f.w.step(3);
    }
    EXPECT_EQ(f.rope->players.size(), players);
    EXPECT_EQ(f.rope->enemies.size(), enemies);
    EXPECT_EQ(f.rope->rope_back_speed, back);
    EXPECT_EQ(f.rope->rope_forward_speed, forward);
    EXPECT_EQ(f.logged("win") + f.logged("lose"), 1);
}

TEST(TugOfWarRope, AFallAndALimitInTheSameFrameGiveOneDecision) {
    // A team of seven: its first fall beats it. The limit is set where the
    // front member touches the pit, so both come due in the same frame.
    struct Case {
        bool pulling;
        const char* log;
    };
    for (const Case& c : {Case{true, "win"}, Case{false, "lose"}}) {
        SCOPED_TRACE(c.log);
        FieldSetup s{.players = 7, .enemies = 7, .front = 1.0f, .backSpeed = 3, .forwardSpeed = 3};
        // The pit's half depth (0.1) and a member's (0.1): the front touches at 0.8.
        s.playerLimit = -0.8f;
        s.enemyLimit = 0.8f;
        TugOfWarField f(s);
        f.start->btn_start();
        f.rope->can_pull = c.pulling;
        ASSERT_TRUE(f.stepUntil([&] { return !f.rope->game_run; }, 2));
        f.w.step(60);
        EXPECT_EQ(f.logged("win") + f.logged("lose"), 1);
        EXPECT_EQ(f.logged(c.log), 1);
    }
}

} // namespace
} // namespace game::tugofwar_test

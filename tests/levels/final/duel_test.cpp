// The duel: the approach, the kicks of both sides, and one result per run.
#include <gtest/gtest.h>

#include <cmath>

#include "final_arena.h"
#include "platform/animation/animator.h"

namespace game::final_test {
namespace {
using namespace ls;

// Runs to the fight: the start tap, the run over the finish and the approach.
void runToFight(FinalArena& a) {
    a.start();
    // Gives up after 600 frames, ten seconds at 1/60 s. A result on the way ends the loop as well,
    // so a caller that needs the fight itself has to check stopfolow afterwards.
    for (int i = 0; i < 60 * 10 && !a.pc->stopfolow && !a.pc->win && !a.pc->die; ++i)
        a.frame();
}

std::string animStateOf(GameObject& g) {
    // The Animator sits on the child called Model, not on the object that carries the game
    // component, hence the search through the children.
    return g.getComponentInChildren<Animator>()->currentState();
}

TEST(FinalDuel, TheFightOpensCloseToTheOpponentAndItKicksBack) {
    ArenaSetup s;
    s.ownFill = 1;
    FinalArena a(s);
    runToFight(a);
    ASSERT_TRUE(a.pc->stopfolow);
    EXPECT_TRUE(a.pc->winlevel);
    EXPECT_TRUE(a.shown("/FightPanel"));
    EXPECT_TRUE(a.boss->fight);
    // The approach moves 7 units/s, or 0.14 units in a 0.02 s step, and stops at the first step
    // that brings it within kFightDistance. The gap can therefore be short of that distance by at
    // most one such step.
    float gap = glm::distance(a.pc->transform().position(), a.pc->boss->position());
    EXPECT_LT(gap, endplayerctr::kFightDistance);
    EXPECT_GT(gap, endplayerctr::kFightDistance - 7 * 0.02f - 1e-4f) << "stops on arrival";
    // Every 0.6 s the opponent takes 0.025 to 0.1 off the contestant's bar.
    std::vector<float> fills{a.pc->ownBar()->fillAmount()};
    // Each window is as long as one kick interval, so a window without a kick would fail the lower
    // bound below. Four kicks take at most 0.4 off the full bar, which leaves the duel undecided
    // while it is measured.
    for (int i = 0; i < 4; ++i) {
        a.w.simulate(0.6f);
        fills.push_back(a.pc->ownBar()->fillAmount());
    }
    for (size_t k = 1; k < fills.size(); ++k) {
        float hit = fills[k - 1] - fills[k];
        EXPECT_GE(hit, enemfight::kMinDamage - 1e-5f) << "kick " << k;
        EXPECT_LE(hit, enemfight::kMaxDamage + 1e-5f) << "kick " << k;
    }
    EXPECT_NEAR(a.pc->bossBar()->fillAmount(), 1, 1e-6f) << "no kick control pressed yet";
}

TEST(FinalDuel, EachRunEndsInExactlyOneResultWithItsPanelSevenSecondsLater) {
    struct Case {
        const char* name;
        float ownFill, bossFill;
        bool kicks; // the kick control is pressed when the fight opens
        bool wins;
        bool atFinish; // the result comes on touching the finish
    };
    // The first three cases are settled on touching the finish, the last three in the fight. Two
    // empty bars count as a win, the same order of checks that holds in mid-fight.
    const Case cases[] = {
        {"own bar empty at the finish", 0, 1, false, false, true},
        {"opponent's bar already empty", 0.5f, 0, false, true, true},
        {"both bars empty in one step", 0, 0, false, true, true},
        {"a full bar outlasts the opponent", 1, 1, true, true, false},
        {"a weak bar gives out first", 0.3f, 1, true, false, false},
        {"never kicking loses", 1, 1, false, false, false},
    };
    for (const auto& c : cases) {
        ArenaSetup s;
        s.ownFill = c.ownFill;
        s.bossFill = c.bossFill;
        FinalArena a(s);
        a.start();
        bool kicked = false;
        double result = -1;
        // The 30 s limit covers the slowest case. Without kicks a full bar may lose only 0.025 at
        // a time, which makes 40 kicks or 24 s, after a run of about 4 s to the finish at 8
        // units/s.
        for (int i = 0; i < 60 * 30 && result < 0; ++i) {
            // One press is enough, because the kicks repeat by themselves once started. It is made
            // before the frame that follows the opening of the fight.
            if (c.kicks && a.pc->stopfolow && !kicked) {
                a.pc->kicking();
                kicked = true;
            }
            a.frame();
            if (a.pc->win || a.pc->die) result = Time::time();
        }
        ASSERT_GT(result, 0) << c.name;
        EXPECT_EQ(a.pc->win, c.wins) << c.name;
        EXPECT_EQ(a.pc->die, !c.wins) << c.name;
        // stopfolow tells the two kinds of ending apart: it is still false when the finish has
        // already decided the run.
        EXPECT_EQ(a.pc->stopfolow, !c.atFinish) << c.name << ": before the fight opens?";
        const char* panel = c.wins ? "/Canvas/WinPanel" : "/Canvas/LosePanel";
        const char* other = c.wins ? "/Canvas/LosePanel" : "/Canvas/WinPanel";
        // The two checks at 6.9 s and 7.1 s after the result bracket the delay of 7 s.
        a.w.simulate(6.9f);
        EXPECT_FALSE(a.shown(panel)) << c.name << ": not before 7 s";
        a.w.simulate(0.2f);
        EXPECT_TRUE(a.shown(panel)) << c.name;
        // Five more seconds give a second, late result time to show itself before the other panel
        // and the sounds are checked.
        a.w.simulate(5);
        EXPECT_FALSE(a.shown(other)) << c.name;
        EXPECT_EQ(a.sounds("win"), c.wins ? 1 : 0) << c.name;
        EXPECT_EQ(a.sounds("lose"), c.wins ? 0 : 1) << c.name;
        EXPECT_EQ(a.shown("/WinEffect"), c.wins) << c.name;
        EXPECT_EQ(animStateOf(a.pc->gameObject()), c.wins ? "win" : "die1") << c.name;
        EXPECT_EQ(animStateOf(a.boss->gameObject()), c.wins ? "die1" : "win") << c.name;
    }
}

// Both bars run out between two steps (frames with no step in between):
// the win check comes first and the loss is skipped.
TEST(FinalDuel, BarsEmptyingTogetherMidFightGiveTheWin) {
    FinalArena a;
    runToFight(a);
    a.syncSteps();
    // After syncSteps the accumulator holds less than 1/120 s, so this frame leaves it below 1/60
    // s, short of the 0.02 s a step needs.
    a.frame({}, kNoStepFrame);
    a.pc->ownBar()->setFillAmount(0);
    a.pc->bossBar()->setFillAmount(0);
    a.frame({}, kNoStepFrame);
    a.frame({}, 0.02f);
    EXPECT_TRUE(a.pc->win);
    EXPECT_FALSE(a.pc->die);
    EXPECT_FALSE(a.boss->win);
    // Longer than the 7 s panel delay, so a loss that had been scheduled as well would be seen
    // here.
    a.w.simulate(10);
    EXPECT_EQ(a.sounds("lose"), 0);
    EXPECT_FALSE(a.shown("/Canvas/LosePanel"));
}

TEST(FinalDuel, PressingKickAgainDoesNotKickFaster) {
    struct Case {
        const char* name;
        int pressEvery; // frames between presses of the kick control; 0: once
    };
    const Case cases[] = {{"pressed once", 0}, {"pressed every 7 frames", 7}, {"every frame", 1}};
    for (const auto& c : cases) {
        ArenaSetup s;
        // In the 2.5 s measured the opponent lands about five kicks of at most 0.1 each, so a full
        // bar keeps the duel going throughout.
        s.ownFill = 1;
        FinalArena a(s);
        runToFight(a);
        a.pc->kicking();
        // A second press before any frame has run must not start a second series of kicks.
        a.pc->kicking();
        for (int i = 0; i < 150; ++i) {
            // The kick interval is 36 frames, which 7 does not divide, so these presses fall at a
            // different point of each interval.
            if (c.pressEvery && i % c.pressEvery == 0) a.pc->kicking();
            a.frame();
        }
        // 150 frames = 2.5 s: kicks at 0, 0.6, 1.2, 1.8 and 2.4 s.
        EXPECT_NEAR(a.pc->bossBar()->fillAmount(), 1 - 5 * endplayerctr::kKickDamage, 1e-5f)
            << c.name;
    }
}

TEST(FinalDuel, AfterTheResultBothBarsStayAsTheyAre) {
    struct Case {
        const char* name;
        float ownFill;
    };
    // At 0.025 to 0.1 a kick, a bar of 0.2 lasts two to eight kicks, at most about 4.8 s, well
    // inside the 20 s allowed below.
    const Case cases[] = {{"after a win", 1}, {"after a loss", 0.2f}};
    for (const auto& c : cases) {
        ArenaSetup s;
        s.ownFill = c.ownFill;
        FinalArena a(s);
        runToFight(a);
        a.pc->kicking();
        ASSERT_GT(a.untilResult(20), 0) << c.name;
        float own = a.pc->ownBar()->fillAmount(), theirs = a.pc->bossBar()->fillAmount();
        // Five seconds span eight kick intervals, so a series still running on either side after
        // the result would change a bar.
        for (int i = 0; i < 60 * 5; ++i) {
            if (i % 30 == 0) a.pc->kicking(); // the control stays on screen
            a.frame();
        }
        EXPECT_FLOAT_EQ(a.pc->ownBar()->fillAmount(), own) << c.name;
        EXPECT_FLOAT_EQ(a.pc->bossBar()->fillAmount(), theirs) << c.name;
    }
}

} // namespace
} // namespace game::final_test

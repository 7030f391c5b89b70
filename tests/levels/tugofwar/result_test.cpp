/*
 * Checks what follows the decision of a tug of war, once for a win and once for a loss. The test
 * sets `can_pull` itself, waits for `game_run` to turn false and measures later events from that
 * moment: the cord is cut after 0.1 s, the losers' bodies are released after 0.6 s and the panel
 * shows after 4.6 s. Along the way it reads animator states, body velocities and the trace.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/animator.h"
#include "platform/render/particle_system.h"
#include "tug_of_war_field.h"

namespace game::tugofwar_test {
namespace {
using namespace ls;

// The static string keeps the characters alive after the return. The next call overwrites them, so
// two results can't be held at once.
const char* state(const Ref<GameObject>& g) {
    static std::string s;
    s = g->getComponent<Animator>()->currentState();
    return s.c_str();
}

// Decided at once by a limit next to the start; the teams stand far from
// the pit so that the losers are all still on the rope when it is cut.
TEST(TugOfWarResult, TheKnifeCutsTheLosersAreFlungAndThePanelFollowsFourPointSixSecondsLater) {
    struct Case {
        bool pulling;
        const char* log;
        const char* panel;
        const char* otherPanel;
        float towardsWinners; // z of the losers' impulse
    };
    // Enemies stand at positive z and players at negative z, so losing enemies fly towards -z and
    // losing players towards +z.
    const Case cases[] = {{true, "win", "/Canvas/Win", "/Canvas/Lose", -27},
                          {false, "lose", "/Canvas/Lose", "/Canvas/Win", 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        TugOfWarField f(FieldSetup{.front = 5, .playerLimit = -0.05f, .enemyLimit = 0.05f});
        f.start->btn_start();
        f.rope->can_pull = c.pulling;
        ASSERT_TRUE(f.stepUntil([&] { return !f.rope->game_run; }, 1));
        double decided = f.now();
        EXPECT_NEAR(f.firstLog(c.log), decided, 1e-3);
        // These are copies of the team lists, taken at the decision, so later changes to the
        // rope's own lists don't affect the checks.
        auto losers = c.pulling ? f.rope->enemies : f.rope->players;
        auto winners = c.pulling ? f.rope->players : f.rope->enemies;
        for (auto& g : losers)
            g->getComponent<Rigidbody>()->setUseGravity(false); // the impulse alone

        f.w.step(1);
        EXPECT_EQ(f.at("/Knife")->getComponent<Animator>()->currentState(), "knife_down");
        ASSERT_TRUE(f.stepUntil([&] { return !f.shown("/Rope/Cord"); }, 1));
        EXPECT_NEAR(f.now() - decided, 0.1, 1.5 * f.w.dt());
        // Either team may be the one released, depending on the case, so the first member of both
        // is watched.
        ASSERT_TRUE(f.stepUntil(
            [&] {
                return !f.rope->players[0]->getComponent<Rigidbody>()->isKinematic() ||
                       !f.rope->enemies[0]->getComponent<Rigidbody>()->isKinematic();
            },
            1));
        EXPECT_NEAR(f.now() - decided, 0.6, 2.5 * f.w.dt());
        f.w.step(3); // past a physics step
        std::set<int> ups;
        for (auto& g : losers) {
            Vec3 v = g->getComponent<Rigidbody>()->velocity();
            ups.insert(static_cast<int>(std::lround(v.y)));
            EXPECT_NEAR(v.z, c.towardsWinners, 0.5f);
            EXPECT_STREQ(state(g), "fall");
        }
        for (int up : ups)
            EXPECT_TRUE(up == 27 || up == 36) << "9 r for r of 3 or 4, got " << up;
        for (auto& g : winners) {
            EXPECT_STREQ(state(g), "happy");
            EXPECT_TRUE(g->getComponent<Rigidbody>()->isKinematic());
        }
        bool confetti = f.at("/ConfettiA")->getComponent<ParticleSystem>()->isPlaying();
        EXPECT_EQ(confetti, c.pulling) << "confetti only on a win";

        ASSERT_TRUE(f.stepUntil([&] { return f.shown(c.panel); }, 6));
        EXPECT_NEAR(f.firstActive(c.panel) - decided, 4.6, 1.5 * f.w.dt());
        EXPECT_FALSE(f.shown("/Canvas/Gauge"));
        // Five more seconds give a late second panel or a repeated decision time to appear.
        f.w.simulate(5);
        EXPECT_FALSE(f.shown(c.otherPanel));
        EXPECT_EQ(f.logged("win") + f.logged("lose"), 1);
    }
}

} // namespace
} // namespace game::tugofwar_test

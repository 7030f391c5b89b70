/*
 * Plays the jump bridge through its reveal, crossing, win, loss, hint, camera and development
 * keys. Each test builds its own GlassJumpBridge, normally waits for the start panel, presses
 * start and then taps panels through simulated input. Which side holds depends on the seed, so the
 * tests ask the bridge for the holding side instead of fixing one. Outcomes are read from the
 * controller's state, the trace log, the panels' materials and the time between events.
 */
#include <gtest/gtest.h>

#include "glass_jump_bridge.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"

namespace game::glassjump_test {
namespace {
using namespace ls;

// One 60 Hz frame with a little slack, since an event is only noticed on the frame after it falls
// due.
constexpr double kCrossingFrame = 1.0 / 60 + 1e-4;

TEST(GlassJumpReveal, OneHoldingPanelPerPairLitOneByOneThenAllThenTheStartPanel) {
    for (float tm : {0.2f, 0.5f}) {
        GlassJumpBridge b(BridgeSetup{.tm = tm});
        // Exactly one panel of a pair may hold. holdingSide looks at the left panel only and
        // relies on this.
        for (int k = 0; k < 10; ++k)
            EXPECT_NE(b.panel(k, 0)->type, b.panel(k, 1)->type) << "pair " << k;
        // Halfway through each holding panel's turn only that panel is lit.
        const double t0 = b.now() - b.w.dt();
        for (int k = 0; k < 10; ++k) {
            // The middle of a turn keeps the check clear of frame rounding at its edges: with tm
            // 0.2, turn 3 runs from 0.6 to 0.8 s and is checked at 0.7 s.
            b.stepUntil([&] { return b.now() >= t0 + tm * (k + 0.5); }, 10);
            for (int j = 0; j < 10; ++j)
                for (int side = 0; side < 2; ++side) {
                    bool lit = j == k && side == b.holdingSide(j);
                    EXPECT_EQ(b.lookOf(j, side), lit ? "GlassJumpLit" : "GlassJumpPlain")
                        << "tm " << tm << " turn " << k << " pair " << j;
                }
        }
        // Half a second into the phase with every holding panel lit: 2.5 s for tm 0.2, while the
        // start panel is not due until 4 s.
        b.stepUntil([&] { return b.now() >= t0 + 10 * tm + 0.5; }, 10);
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(b.lookOf(j, b.holdingSide(j)), "GlassJumpLit") << "all lit for 1 s";
        EXPECT_FALSE(b.shown("/Canvas/StartPanel"));
        b.toStart();
        EXPECT_NEAR(b.now() - t0, b.revealSeconds(), 2 * kCrossingFrame) << "tm " << tm;
        EXPECT_EQ(b.lookOf(0, 0), "GlassJumpSelectable");
        EXPECT_EQ(b.lookOf(0, 1), "GlassJumpSelectable");
        EXPECT_EQ(b.lookOf(1, b.holdingSide(1)), "GlassJumpPlain");
        EXPECT_TRUE(b.follow->is_active);
        EXPECT_NEAR(b.cam->position().z, -6, 1e-3) << "the camera swung behind the contestant";
    }
}

// Twenty seeds of ten pairs make 200 draws, so the left side must hold more than 70 and fewer than
// 130 times. The seeds are fixed, which makes the result repeatable.
TEST(GlassJumpReveal, EachSideHoldsAboutHalfTheTime) {
    int left = 0, draws = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        GlassJumpBridge b({}, seed);
        for (int k = 0; k < 10; ++k, ++draws)
            left += b.holdingSide(k) == 0 ? 1 : 0;
    }
    EXPECT_GT(left, draws * 35 / 100);
    EXPECT_LT(left, draws * 65 / 100);
}

TEST(GlassJumpCrossing, OnlyTheCurrentPairAfterTheStartTakesTaps) {
    GlassJumpBridge b;
    b.toStart();
    b.tap(0, b.holdingSide(0));
    b.w.simulate(1);
    EXPECT_EQ(b.pc->actual_step, 1) << "no taps before the start button";
    b.pressStart();
    EXPECT_TRUE(b.shown("/Canvas/InGame"));
    EXPECT_FALSE(b.shown("/Canvas/StartPanel"));
    EXPECT_TRUE(b.timer->active);
    // Both sides of pair 1 are tapped because either would show a mistake: the holding panel would
    // raise actual_step and the breaking one would end the game.
    b.tap(1, b.holdingSide(1));
    b.tap(1, 1 - b.holdingSide(1));
    b.w.simulate(1);
    EXPECT_EQ(b.pc->actual_step, 1) << "pair 1 is not selectable yet";
    EXPECT_TRUE(b.pc->game_run);
    b.tap(0, b.holdingSide(0));
    EXPECT_TRUE(b.pc->inFlight());
    b.w.simulate(1);
    EXPECT_EQ(b.pc->actual_step, 2);
    EXPECT_FALSE(b.panel(0, 0)->is_active);
    EXPECT_TRUE(b.panel(1, 0)->is_active);
    Vec3 landing = b.panel(0, b.holdingSide(0))->pos_jumping->transform().position();
    // The contestant must rest on the panel's own landing point, to within a millimetre in world
    // units of metres.
    EXPECT_LT(glm::length(b.pc->transform().position() - landing), 1e-3f);
}

TEST(GlassJumpCrossing, ASecondTapDuringAJumpIsIgnored) {
    struct Case {
        const char* what;
        bool holds; // the panel tapped twice
    };
    // The third tap goes to the other side of the same pair, so a jump in progress must refuse
    // both a repeat and a change of mind.
    for (Case c : {Case{"holding", true}, Case{"breaking", false}}) {
        GlassJumpBridge b;
        b.toStart();
        b.pressStart();
        int side = c.holds ? b.holdingSide(0) : 1 - b.holdingSide(0);
        b.tap(0, side);
        b.tap(0, side);
        b.tap(0, 1 - side);
        b.w.simulate(2);
        EXPECT_EQ(b.pc->actual_step, c.holds ? 2 : 1) << c.what << ": one pair at most";
        EXPECT_EQ(b.w.tracedLog("lose worng"), !c.holds) << c.what;
        EXPECT_EQ(b.pc->game_run, c.holds) << c.what;
    }
}

TEST(GlassJumpCrossing, ABreakingPanelDropsTheContestantAndStopsTheClock) {
    GlassJumpBridge b;
    b.toStart();
    b.pressStart();
    b.cross(0, 3);
    b.w.simulate(1.5f);
    Level_4_Glass* breaking = b.panel(3, 1 - b.holdingSide(3));
    b.tap(3, 1 - b.holdingSide(3));
    ASSERT_TRUE(b.stepUntil([&] { return b.w.tracedLog("lose worng"); }, 2));
    const double fell = b.now();
    // Kept for comparison once the lose panel shows. Four seconds pass until then, so a clock
    // still running would have changed the label.
    const std::string shownTime =
        b.w.world().findPath("/Canvas/InGame/Timer")->getComponent<Text>()->text;
    EXPECT_FALSE(b.timer->active);
    EXPECT_FALSE(b.pc->game_run);
    EXPECT_TRUE(breaking->break_glass->activeSelf());
    EXPECT_FALSE(breaking->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(breaking->getComponent<Collider>()->enabled());
    // Losing must close every pair, not just the one that broke, so the tap on pair 4 below has
    // nothing to select.
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(b.panel(k, 0)->is_active || b.panel(k, 1)->is_active);
    EXPECT_FALSE(b.pc->rb->isKinematic());
    // The height is taken at the moment of the loss, so the later check measures the fall itself
    // and not where the panel stood.
    const float y = b.pc->transform().position().y;
    b.tap(4, 0);
    b.w.simulate(1);
    EXPECT_LT(b.pc->transform().position().y, y - 1) << "it falls";
    b.stepUntil([&] { return b.shown("/Canvas/LosePanel"); }, 5);
    EXPECT_NEAR(b.now() - fell, 4, 2 * kCrossingFrame);
    EXPECT_FALSE(b.shown("/Canvas/InGame"));
    EXPECT_EQ(b.w.world().findPath("/Canvas/InGame/Timer")->getComponent<Text>()->text, shownTime);
    // The shards got their push and are on their way down.
    auto* shard =
        breaking->break_glass->transform().child(0)->gameObject().getComponent<Rigidbody>();
    EXPECT_LT(shard->velocity().y, -0.5f);
    EXPECT_FALSE(b.shown("/Canvas/WinPanel"));
}

TEST(GlassJumpCrossing, TheFinishAfterTheTenthPairWinsOnce) {
    GlassJumpBridge b;
    b.toStart();
    b.pressStart();
    b.cross(0, 10);
    EXPECT_TRUE(b.pc->active_finish);
    EXPECT_TRUE(b.shown("/Finish"));
    for (int k = 0; k < 10; ++k)
        for (int side = 0; side < 2; ++side) {
            EXPECT_FALSE(b.panel(k, side)->is_active);
            EXPECT_EQ(b.lookOf(k, side), "GlassJumpPlain");
        }
    b.tapFinish();
    EXPECT_FALSE(b.shown("/Finish"));
    // The tap only starts the last jump. The win is logged on landing, and the delays below are
    // counted from there.
    ASSERT_TRUE(b.stepUntil([&] { return b.w.tracedLog("wiin"); }, 2));
    const double landed = b.now();
    EXPECT_FALSE(b.timer->active);
    EXPECT_FALSE(b.follow->is_active);
    EXPECT_FALSE(b.follow->tween.isActive()) << "the follow tween stops with the finish";
    b.stepUntil([&] { return !b.panel(0, 0)->getComponent<MeshRenderer>()->enabled(); }, 3);
    // Only the left panel of pair 0 is timed; the loop after it confirms that the right panel of
    // each pair broke as well.
    EXPECT_NEAR(b.now() - landed, 1.1, 2 * kCrossingFrame)
        << "the bridge shatters after the camera move";
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(b.panel(k, 1)->break_glass->activeSelf());
    b.stepUntil([&] { return b.shown("/Canvas/WinPanel"); }, 5);
    EXPECT_NEAR(b.now() - landed, 4, 2 * kCrossingFrame);
    EXPECT_LT(glm::length(b.cam->position() - Vec3(0, 3, 40)), 1e-3f) << "the closing view holds";
    EXPECT_NEAR(b.pc->transform().forward().z, -1, 1e-3) << "turned to the camera";
    EXPECT_FALSE(b.shown("/Canvas/LosePanel"));
}

TEST(GlassJumpCrossing, TheHintLightsThePathForThreeSecondsAndLeavesItSelectable) {
    GlassJumpBridge b;
    b.toStart();
    b.pressStart();
    b.cross(0, 2);
    b.pc->ShowHint();
    b.w.step(1);
    // Pairs 0 and 1 are already crossed, yet their holding panels light up too.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(b.lookOf(k, b.holdingSide(k)), "GlassJumpLit");
    b.w.simulate(3);
    // When the hint ends, the holding panel of the current pair shows the plain material while its
    // neighbour shows the selectable one. The look therefore says nothing about whether a panel
    // takes taps, which the crossing below settles.
    EXPECT_EQ(b.lookOf(2, b.holdingSide(2)), "GlassJumpPlain");
    EXPECT_EQ(b.lookOf(2, 1 - b.holdingSide(2)), "GlassJumpSelectable");
    b.cross(2, 3);
    // actual_step counts from 1, so three crossed pairs leave it at 4.
    EXPECT_EQ(b.pc->actual_step, 4) << "still selectable";
}

TEST(GlassJumpCrossing, APressOnAButtonDoesNotAlsoChooseThePanelBehindIt) {
    GlassJumpBridge b;
    b.toStart();
    // The start button laid over the holding panel of pair 0.
    auto* start = b.w.world().findPath("/Canvas/StartPanel/Start")->getComponent<RectTransform>();
    auto* hint = b.w.world().findPath("/Canvas/InGame/Hint")->getComponent<RectTransform>();
    // Anchors at both corners with no size difference stretch each button over its whole parent,
    // so a tap on a panel's screen point also lands on the button.
    for (RectTransform* r : {start, hint}) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }
    // The game is started by this tap through the input state, not by pressStart, because the
    // button and the panel must compete for the same press.
    b.tap(0, b.holdingSide(0));
    EXPECT_TRUE(b.pc->start_game) << "the press started the game";
    b.w.simulate(1);
    EXPECT_EQ(b.pc->actual_step, 1) << "and chose no panel";
    b.tap(0, b.holdingSide(0));
    b.w.simulate(1);
    EXPECT_EQ(b.pc->actual_step, 1) << "the hint took this one";
    // Pair 5 is far from the current pair, so its lit panel can only come from the hint.
    EXPECT_EQ(b.lookOf(5, b.holdingSide(5)), "GlassJumpLit");
}

TEST(GlassJumpCamera, FollowsOnTheCentreLineAtItsHeightAndDistance) {
    GlassJumpBridge b;
    b.toStart();
    b.pressStart();
    const Vec3 offset = b.follow->ofsset;
    // The camera pose behind the contestant is (0, 4, -6) and the contestant starts at (0, 0, -1),
    // which leaves (0, 4, -5) between them.
    EXPECT_LT(glm::length(offset - Vec3(0, 4, -5)), 1e-3f);
    b.cross(0, 4);
    b.w.simulate(2);
    Vec3 t = b.pc->transform().position();
    EXPECT_NEAR(std::abs(t.x), 1.1, 1e-3) << "the contestant stands off the centre line";
    // Height and depth follow the contestant by the offset, but x is held at 0 although the
    // contestant stands 1.1 to one side.
    EXPECT_LT(glm::length(b.cam->position() - Vec3(0, t.y + offset.y, t.z + offset.z)), 1e-2f);
    b.tap(4, 1 - b.holdingSide(4));
    b.w.simulate(2);
    t = b.pc->transform().position();
    EXPECT_LT(t.y, -3);
    EXPECT_NEAR(b.cam->position().x, 0, 1e-4);
    EXPECT_LT(b.cam->position().y, 4 - 2) << "it follows the fall down";
}

TEST(GlassJumpDebugKeys, ActOnlyWhenTheSettingIsOn) {
    struct Case {
        bool debugKeys;
        const char* key;
    };
    for (Case c : {Case{false, "z"}, Case{true, "z"}, Case{false, "k"}, Case{true, "k"},
                   Case{false, "g"}, Case{true, "g"}}) {
        GlassJumpBridge b(BridgeSetup{.debugKeys = c.debugKeys});
        b.toStart();
        b.pressStart();
        b.key(c.key);
        b.w.simulate(0.5f);
        // Each key has its own visible effect: z logs a win, k moves on by one pair, and g changes
        // the look of the first holding panel. The half second gives a jump or tween time to
        // finish.
        bool acted = std::string(c.key) == "z" ? b.w.tracedLog("wiin")
                     : std::string(c.key) == "k"
                         ? b.pc->actual_step == 2
                         : b.lookOf(0, b.holdingSide(0)) != "GlassJumpSelectable";
        EXPECT_EQ(acted, c.debugKeys) << c.key << " with debugKeys " << c.debugKeys;
    }
}

} // namespace
} // namespace game::glassjump_test

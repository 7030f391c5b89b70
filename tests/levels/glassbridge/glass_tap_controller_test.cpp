/*
 * Plays the tap-driven glass bridge through GlassTapBridge, from the opening with its blinking
 * path over the walk or the fall to the result panels, and also covers the video hint. kPath names
 * the side that holds in each pair, and the tests read it both to choose their presses and to work
 * out what they expect. Every test builds its own bridge, and the table-driven ones build one per
 * case. Time moves only when a test steps frames, and the outcome is read from shown objects,
 * traced logs and sounds, and stored Prefs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glass_tap_bridge.h"
#include "platform/render/text_mesh.h"
#include "platform/services/service_hub.h"
#include "platform/ui/image.h"

namespace game::glass_tap_test {
namespace {
using namespace ls;

bool isGreen(const Color& c) {
    return c == blinkPath::kGreen;
}

TEST(GlassTapStart, ShowsTheNumberSendsTheEventAndWaitsForTheTap) {
    GlassTapBridge b;
    EXPECT_EQ(b.w.world().find("Number")->getComponent<TextMesh>()->text, "067");
    EXPECT_EQ(b.count("analytics", "name", "Glass Bridge"), 1);
    EXPECT_EQ(Services::rewardedVideo().gameId(), Services::settings().adsGameId);
    EXPECT_TRUE(b.pc->anim);
    EXPECT_TRUE(b.shown("/Canvas/Tap"));
    EXPECT_FALSE(b.shown("/Canvas/GamePLay"));

    b.pc->TapToStartButton();
    // The components are looked up one frame after the tap, so a removal that only takes effect at
    // the end of a frame is seen as well.
    b.w.step(1);
    EXPECT_FALSE(b.shown("/Canvas/Tap"));
    EXPECT_TRUE(b.shown("/Canvas/GamePLay"));
    EXPECT_EQ(b.w.world().find("LeftCubes")->getComponent<blinkPath>(), nullptr);
    EXPECT_EQ(b.w.world().find("RightCubes")->getComponent<blinkPath>(), nullptr);
}

TEST(GlassTapBlink, HoldingPanelsAlternateGreenUntilTheTapAndThenKeepTheirColour) {
    GlassTapBridge b;
    // The breaking panel never blinks, so its colour serves as the reference for what a holding
    // panel looks like when it is not green.
    const Color plain = b.colour('R', 0); // pair 0 breaks on the right
    // Only the holding panel of each pair blinks, on both columns.
    for (int i = 0; i < PlayerControllerGlass::kPanelsPerColumn; ++i) {
        char holds = kPath[i], breaks = holds == 'L' ? 'R' : 'L';
        EXPECT_TRUE(isGreen(b.colour(holds, i))) << "pair " << i;
        EXPECT_EQ(b.colour(breaks, i), plain) << "pair " << i;
    }
    // 0.5 s green, 0.5 s plain, and round again.
    struct Phase {
        float at;
        bool green;
    };
    double t0 = b.now();
    for (Phase p :
         {Phase{0.45f, true}, {0.55f, false}, {0.95f, false}, {1.05f, true}, {1.55f, false}}) {
        // Each sample lies 0.05 s to one side of a switch: 0.45 and 0.55 straddle the change at
        // 0.5 s, 0.95 and 1.05 the one at 1 s. The 1e-4 absorbs rounding, so a frame that lands
        // just short of the mark still counts.
        b.stepUntil([&] { return b.now() - t0 >= p.at - 1e-4; }, 3);
        EXPECT_EQ(isGreen(b.colour('L', 0)), p.green) << "at " << p.at << " s";
    }
    // Tapped while green: the path gets its own colour back and stays so.
    b.stepUntil([&] { return isGreen(b.colour('L', 0)); }, 2);
    b.pc->TapToStartButton();
    // Two seconds are two whole blink cycles. A blink still running would be back at about the
    // same point, green, and the check below would catch it.
    b.w.simulate(2);
    EXPECT_EQ(b.colour('L', 0), plain);
    EXPECT_EQ(b.colour('R', 2), plain);
}

TEST(GlassTapWalk, FourteenSafeJumpsThenOnePressCarriesTheContestantToTheFinish) {
    // Once all fourteen pairs are crossed the side no longer matters, so the whole walk is played
    // once for each finishing button.
    for (char last : {'L', 'R'}) {
        SCOPED_TRACE(std::string("finishing press: ") + last);
        GlassTapBridge b;
        b.pc->TapToStartButton();
        int rightLandings = 0;
        for (int i = 0; i < PlayerControllerGlass::kPanelsPerColumn; ++i) {
            b.press(kPath[i]);
            EXPECT_FALSE(b.shown("/Canvas/GamePLay/Left")) << "buttons hide during the jump";
            // The buttons hide on the press and come back on landing, so waiting for the left one
            // is how the test notices that a jump has ended.
            EXPECT_TRUE(b.stepUntil([&] { return b.shown("/Canvas/GamePLay/Left"); }, 5));
            // Counts the right-hand steps of kPath, because the "GameOver" line is logged on those
            // landings although the panel holds and play goes on.
            rightLandings += kPath[i] == 'R';
            Vec3 p = b.panel(kPath[i], i)->transform().position();
            EXPECT_NEAR(b.at().x, p.x, 1e-3);
            EXPECT_NEAR(b.at().z, p.z, 1e-3);
            EXPECT_FLOAT_EQ(b.at().y, 0);
        }
        EXPECT_EQ(b.pc->currentCubeNumber, 14);
        EXPECT_EQ(b.logs("GameOver"), rightLandings) << "written on every right landing";
        EXPECT_EQ(b.sounds("jump"), 14);

        // The clock is read before the press so that the length of the final move can be compared
        // with its distance and speed.
        double pressed = b.now();
        b.press(last);
        EXPECT_EQ(b.logs("LevelComplete"), 1);
        EXPECT_TRUE(b.shown("/Canvas/GamePLay/Left")) << "the buttons stay up";
        // Later presses during the move neither restart it nor finish again.
        b.w.step(20);
        b.press('L');
        b.press('R');
        EXPECT_TRUE(b.stepUntil([&] { return b.shown("/Canvas/LevelComplete"); }, 10));
        // From (±1, 0, 28) to (0, 0, 34) at 1.5 units per second.
        double expected = std::sqrt(1.0 + 36.0) / 1.5;
        // The distance is the square root of 37, about 6.08 units, which at 1.5 units per second
        // takes about 4.06 s. Two frames of slack cover the press and the frame that shows the
        // panel.
        EXPECT_NEAR(b.now() - pressed, expected, 2 * b.w.dt());
        EXPECT_NEAR(b.at().z, kFinishZ, 1e-3);
        b.w.simulate(2);
        b.press(last);
        b.w.simulate(3);
        EXPECT_EQ(b.logs("LevelComplete"), 1);
        EXPECT_EQ(b.sounds("win"), 1);
        // Fourteen jumps between panels plus one for the finishing press. The presses made during
        // the move and after the win add none.
        EXPECT_EQ(b.sounds("jump"), 15);
        EXPECT_FALSE(b.shown("/Canvas/GamePLay"));
        EXPECT_FALSE(b.shown("/Canvas/GameOver"));
        EXPECT_TRUE(b.shown("/Confetti"));
        EXPECT_EQ(Prefs::getInt("glassAdCounter"), 0);
    }
}

TEST(GlassTapFall, ABreakingPanelShattersAndTheContestantFallsToOneLoss) {
    struct Case {
        const char* what;
        int pair; // the pair where the wrong panel is chosen
        char wrong;
        const char* line;
    };
    const Case cases[] = {
        {"first pair, right breaks", 0, 'R', "GameOverRight"},
        {"middle pair, left breaks", 2, 'L', "GameOverLeft"},
        {"last pair, right breaks", 13, 'R', "GameOverRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlassTapBridge b;
        // Starting from 4 shows that a loss adds one to the stored count: it must read 5 at the
        // end, neither 1 nor 6.
        Prefs::setInt("glassAdCounter", 4);
        b.pc->TapToStartButton();
        for (int i = 0; i < c.pair; ++i)
            b.jump(kPath[i]);
        // The case table is written by hand against kPath. This stops a case whose "wrong" panel
        // would in fact hold after a change to the path.
        ASSERT_NE(kPath[c.pair], c.wrong);
        // Saved before the press, since the panel no longer exists by the time the shatter copy is
        // compared with it.
        Vec3 panelAt = b.panel(c.wrong, c.pair)->transform().position();
        b.press(c.wrong);
        ASSERT_TRUE(b.stepUntil([&] { return b.logs(c.line) == 1; }, 5));
        double broke = b.now();
        EXPECT_TRUE(b.shown("/Canvas/GamePLay/Left")) << "buttons come back before the test";
        EXPECT_TRUE(b.pc->anim->getBool("fall"));
        EXPECT_EQ(b.sounds("shatter"), 1);
        EXPECT_EQ(b.sounds("fall"), 1);
        // One shatter copy where the panel was; the panel is gone next frame.
        int copies = 0;
        // The template at the root has the same name as its copies, so it is told apart by pointer
        // and left out of the count.
        GameObject* original = b.w.world().findPath("/Shatter");
        for (GameObject* g : b.w.world().objects())
            if (g && g != original && g->name() == "Shatter") {
                ++copies;
                EXPECT_NEAR(glm::length(g->transform().position() - panelAt), 0, 1e-4);
            }
        EXPECT_EQ(copies, 1);
        b.w.step(1);
        EXPECT_EQ(b.panel(c.wrong, c.pair), nullptr);

        // The buttons are still up during the fall, and do nothing.
        for (int k = 0; k < 3; ++k) {
            b.press('L');
            b.press('R');
            b.w.step(10);
        }
        EXPECT_TRUE(b.stepUntil([&] { return b.shown("/Canvas/GameOver"); }, 5));
        // The fall runs at constant speed, so 15 / 10.5 gives about 1.43 s from the break to the
        // panel.
        EXPECT_NEAR(b.now() - broke, 15 / 10.5, 2 * b.w.dt()) << "0 to -15 at 10.5 units/s";
        EXPECT_FLOAT_EQ(b.at().y, -15);
        b.press('L');
        b.press('R');
        // Six more seconds give a second loss time to show up. The counter, the sound count and
        // the panels below must still describe a single one.
        b.w.simulate(6);
        EXPECT_EQ(Prefs::getInt("glassAdCounter"), 5);
        EXPECT_EQ(b.sounds("lose"), 1);
        EXPECT_EQ(b.sounds("win"), 0);
        EXPECT_FALSE(b.shown("/Canvas/LevelComplete"));
        EXPECT_FALSE(b.shown("/Canvas/GamePLay"));
        EXPECT_EQ(b.logs("LevelComplete"), 0);
    }
}

TEST(GlassTapHint, OnlyAVideoWatchedToTheEndBlinksThePathAgain) {
    struct Case {
        const char* policy;
        const char* line; // "" for none of the three
        bool panelHidden, hintHidden, blinks;
    };
    const Case cases[] = {
        {"finish", "The ad was successfully shown.", true, true, true},
        {"skip", "The ad was skipped before reaching the end.", true, false, false},
        {"fail", "", false, false, false},
        {"unfilled", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        // The policy decides how the ad service answers, so it goes in through the engine options
        // while the bridge is being built.
        GlassTapBridge b(kPath, [&](EngineOptions& o) { o.adsPolicy = c.policy; });
        b.pc->TapToStartButton();
        // The first pair is crossed before the hint, so the path has to start blinking in the
        // middle of a walk.
        b.jump(kPath[0]);
        b.w.simulate(2); // the ad service answers
        b.pc->HintButton();
        EXPECT_TRUE(b.shown("/Canvas/Video"));
        b.pc->watchVideo();
        b.w.simulate(12);
        for (const char* l :
             {"The ad was successfully shown.", "The ad was skipped before reaching the end."})
            EXPECT_EQ(b.logs(l), std::string(c.line) == l ? 1 : 0) << l;
        EXPECT_EQ(b.shown("/Canvas/Video"), !c.panelHidden);
        EXPECT_EQ(b.shown("/Canvas/GamePLay/Hint"), !c.hintHidden);
        bool green = false;
        // At 60 frames per second 70 frames last about 1.17 s, longer than one blink cycle of 1 s,
        // so a blinking panel must be green in at least one of them.
        for (int f = 0; f < 70; ++f, b.w.step(1))
            green = green || isGreen(b.colour(kPath[5], 5));
        EXPECT_EQ(green, c.blinks);
        // The path blinks on through later jumps.
        if (c.blinks) {
            b.jump(kPath[1]);
            b.w.simulate(0.3f);
            bool seen = false;
            for (int f = 0; f < 70; ++f, b.w.step(1))
                seen = seen || isGreen(b.colour(kPath[6], 6));
            EXPECT_TRUE(seen);
        }
    }
}

TEST(GlassTapHint, AFailedShowLogsAnErrorAndClosesThePanel) {
    GlassTapBridge b;
    // Opens the video panel first; otherwise finding it closed at the end would prove nothing. The
    // result is then handed over directly, without an ad being played.
    b.pc->HintButton();
    b.pc->HandleShowResult(FinishResult::Failed);
    EXPECT_EQ(b.logs("The ad failed to be shown."), 1);
    // The count above matches the text alone, so the trace is searched again for a record that
    // also has the level "error".
    bool error = false;
    for (auto& r : b.w.traced("log"))
        error = error || (r["msg"] == "The ad failed to be shown." && r["level"] == "error");
    EXPECT_TRUE(error);
    EXPECT_FALSE(b.shown("/Canvas/Video"));
    EXPECT_TRUE(b.shown("/Canvas/GamePLay/Hint"));
}

TEST(GlassTapNavigation, OnlyTheFirstResultButtonCounts) {
    GlassTapBridge b;
    Prefs::setInt("level", 8);
    b.pc->NextButton();
    b.pc->NextButton();
    b.pc->RetryButton();
    b.pc->HomeButton();
    // Going from 8 to 9 shows that one of the two Next presses counted. Retry and Home came after
    // it and changed nothing here.
    EXPECT_EQ(Prefs::getInt("level"), 9);
    EXPECT_TRUE(b.w.world().findPath("/Canvas/loading")->getComponent<Image>()->enabled());
    EXPECT_TRUE(b.shown("/Canvas/loading/Spinner"));
}

} // namespace
} // namespace game::glass_tap_test

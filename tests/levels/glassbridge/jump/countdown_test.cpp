/*
 * Checks the countdown of the jump bridge: its label text, its pace, what running out does to a
 * game in progress, and which errors a scene check reports for an incomplete bridge. The play
 * tests build a GlassJumpBridge, wait for the start panel, press start and then step frames until
 * a label, log or panel changes. The scene tests write the same bridge JSON to a scratch asset
 * folder and never play it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "glass_jump_bridge.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "support/scene_check.h"
#include "support/temp_assets.h"

namespace game::glassjump_test {
namespace {
using namespace ls;

// One 60 Hz frame plus a little slack for rounding. Changes are only seen on frame boundaries, so
// time tolerances are given as multiples of it.
constexpr double kCountdownFrame = 1.0 / 60 + 1e-4;

std::string timerLabel(GlassJumpBridge& b) {
    return b.w.world().findPath("/Canvas/InGame/Timer")->getComponent<Text>()->text;
}

TEST(GlassJumpCountdown, ShowsWholeSecondsAndTicksOncePerSecondAndAFrame) {
    EXPECT_EQ(Level_4_Timer::secondsText(30), "30");
    EXPECT_EQ(Level_4_Timer::secondsText(0), "0");
    EXPECT_EQ(Level_4_Timer::secondsText(2.5f), "2.5");
    GlassJumpBridge b(BridgeSetup{.totalTime = 30});
    EXPECT_EQ(timerLabel(b), "30");
    b.toStart();
    b.w.simulate(3);
    EXPECT_EQ(timerLabel(b), "30") << "no countdown before the start button";
    b.pressStart();
    const double started = b.now();
    b.stepUntil([&] { return timerLabel(b) == "29"; }, 3);
    // Each tick costs a second and one more frame, so the extra adds up: about 1.017 s for 29 and
    // 2.033 s for 28. The second check allows one more frame of error for the same reason.
    EXPECT_NEAR(b.now() - started, 1 + 1.0 / 60, 2 * kCountdownFrame);
    b.stepUntil([&] { return timerLabel(b) == "28"; }, 3);
    EXPECT_NEAR(b.now() - started, 2 * (1 + 1.0 / 60), 3 * kCountdownFrame);
}

TEST(GlassJumpCountdown, TheTimeOutShattersTheBridgeAndEndsPlay) {
    struct Case {
        const char* what;
        int pairsCrossed; // 10: the finish is open
        bool inFlight;    // the clock runs out during a jump
    };
    const Case cases[] = {
        {"on the first pair", 0, false},
        {"with the finish open", 10, false},
        {"during a jump onto a holding panel", 3, true},
        {"during the jump onto the finish", 10, true},
    };
    for (const Case& c : cases) {
        GlassJumpBridge b(BridgeSetup{.duration = 0.5f});
        b.toStart();
        b.pressStart();
        b.cross(0, c.pairsCrossed);
        if (c.inFlight) {
            if (c.pairsCrossed == 10)
                b.tapFinish();
            else
                b.tap(c.pairsCrossed, b.holdingSide(c.pairsCrossed));
            // The tap itself takes two frames and the jump lasts 0.5 s, so the contestant must
            // still be in the air when the clock is run down below.
            ASSERT_TRUE(b.pc->inFlight()) << c.what;
        }
        // Puts the countdown at its last second with that second already used up, so the one step
        // that follows must bring the label to 0 without simulating a whole game.
        b.timer->total_time = 1;
        b.timer->timer = b.timer->max_time;
        b.w.step(1);
        EXPECT_EQ(timerLabel(b), "0") << c.what;
        EXPECT_TRUE(b.w.tracedLog("lose timer")) << c.what;
        const double out = b.now();
        EXPECT_FALSE(b.pc->game_run) << c.what;
        for (int k = 0; k < 10; ++k)
            EXPECT_FALSE(b.panel(k, 0)->getComponent<Collider>()->enabled()) << c.what;
        // A tap on the finish after the loss must not turn it into a win, even in the cases where
        // all ten pairs were crossed.
        b.tapFinish();
        b.w.simulate(2);
        EXPECT_FALSE(b.w.tracedLog("wiin")) << c.what << ": no win after the time-out";
        EXPECT_LT(b.pc->transform().position().y, -2) << c.what << ": the contestant falls";
        b.stepUntil([&] { return b.shown("/Canvas/LosePanel"); }, 3);
        EXPECT_NEAR(b.now() - out, 3.5, 2 * kCountdownFrame) << c.what;
        EXPECT_FALSE(b.shown("/Canvas/WinPanel")) << c.what;
        EXPECT_FALSE(b.shown("/Canvas/InGame")) << c.what;
        // The step and the seconds simulated after it would log the loss again if the timer kept
        // firing, hence an exact count rather than a mere presence check.
        EXPECT_EQ(b.tracedCount("log", "msg", "lose timer"), 1) << c.what;
        EXPECT_FALSE(b.w.tracedLog("lose worng")) << c.what;
    }
}

TEST(GlassJumpCountdown, AZeroStartLosesOnTheFirstFrameAfterTheStart) {
    GlassJumpBridge b(BridgeSetup{.totalTime = 0});
    b.toStart();
    b.w.simulate(1);
    EXPECT_FALSE(b.w.tracedLog("lose timer"));
    b.pressStart();
    // pressStart steps one frame itself, so the loss must already be logged when it returns.
    EXPECT_TRUE(b.w.tracedLog("lose timer"));
    EXPECT_EQ(timerLabel(b), "0");
}

// The errors of a scene check of the bridge built from `setup`, in a scratch
// asset folder that also holds the materials and animations it uses.
std::vector<std::string> checkBridge(const BridgeSetup& setup) {
    Json doc = Json::parse(bridgeJson(setup));
    doc["name"] = "bridge";
    test::TempAssets assets({doc.dump()});
    for (const char* file : {"materials.json", "animations/humanoid.json"}) {
        // The animations file sits in a subfolder, and copy_file does not create missing parent
        // folders.
        std::filesystem::create_directories(
            std::filesystem::path(assets.root + "/" + file).parent_path());
        std::filesystem::copy_file(test::assetRoot() + "/" + file, assets.root + "/" + file);
    }
    return test::checkFirstScene(assets.root);
}

// The scene check names what the level design left out, instead of a crash
// in play.
TEST(GlassJumpScene, MissingOrBadContentIsNamed) {
    // The default setup must give no errors at all, so an error in the cases below comes from the
    // one field each of them changes.
    EXPECT_EQ(checkBridge({}), std::vector<std::string>{}) << "the whole bridge passes";
    struct Case {
        BridgeSetup setup;
        const char* named;
    };
    const Case cases[] = {
        {{.panels = 19}, "must be even"},
        {{.panels = 18}, "must hold 20 panels"},
        {{.materials = 2}, "mats: needs 3 materials"},
        {{.finishChild = false}, "needs a child as its landing point"},
        {{.camera = false}, "field 'cam' must be set"},
        {{.follower = false}, "needs a Level_4_cam"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = checkBridge(c.setup);
        bool named = false;
        // One error must hold both the expected words and the path of the object that carries the
        // controller. Other errors beside it are accepted.
        for (auto& e : errors)
            named = named || (e.find(c.named) != std::string::npos &&
                              e.find("/Contestant") != std::string::npos);
        EXPECT_TRUE(named) << c.named << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace game::glassjump_test

/*
 * Plays scene 4 headless, either with the autoplay bot or with input scripts written to a
 * temporary directory, and checks the trace of each run. The checks rest on times: an absent event
 * reads as -1, and the order of events and the gaps between them tell whether play went as it
 * should. The scripts first wait for the start panel and click its button, because the panels
 * light up for some seconds before that. Two of them press debug keys and so need the settings
 * file that glassJumpSettings writes.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

// The scene's tuning: 0.6 s per lit panel, a 30 s countdown of 1 s ticks.
constexpr double kJumpReveal = 10 * 0.6 + 1 + 1;
// A tick comes on the first frame after its second has gathered: one frame
// late, or two when the summed frame times fall a hair short of 1.
constexpr double kJumpFrame = 1.0 / 60;
// Tolerance in seconds for the gaps between traced events, three frames at 60 a second.
constexpr double kJumpSlack = 0.05;

// The first time scene `index` became active strictly later than `after`, or -1. The default lets
// an activation at time 0 count; passing the time of an earlier event tells a reload from the
// first load.
double sceneActiveAt(const RunResult& r, int index, double after = -1) {
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["index"] == index && s["t"].get<double>() > after)
            return s["t"];
    return -1;
}

// Writes the settings file into `dir` and returns the option that names it, with a leading space
// so that it can be appended to a command.
std::string glassJumpSettings(const std::string& dir) {
    writeFile(dir + "/settings.json", R"({"debugKeys": true})");
    return " --settings " + dir + "/settings.json";
}

TEST(GlassJumpAutoplay, TheBotWinsWithEverySeed) {
    for (const char* seed : {"", " --seed 2", " --seed 3", " --seed 4"}) {
        RunResult r = runGame(std::string("--headless --scene 4 --autoplay win --seconds 30 "
                                          "--prefs :memory:") +
                              seed);
        ASSERT_EQ(r.status, 0) << r.output;
        double start = firstTime(r, "active", "path", "/Canvas/StartPanel");
        // The reveal takes 10 x 0.6 + 1 + 1 = 8 s from the scene's activation, whatever the seed.
        EXPECT_NEAR(start - sceneActiveAt(r, 4), kJumpReveal, kJumpSlack) << seed;
        double won = firstTime(r, "log", "msg", "wiin");
        // A missing win line gives -1 and stops the test here, so the delay of the win panel is
        // measured from a real time.
        ASSERT_GT(won, start) << seed;
        EXPECT_NEAR(firstTime(r, "active", "path", "/Canvas/WinPanel") - won, 4, kJumpSlack)
            << seed;
        EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/LosePanel"), -1) << seed;
        EXPECT_EQ(countLines(r, "sound", "name", "jump"), 11)
            << seed << ": ten pairs, then the finish";
        EXPECT_EQ(countLines(r, "sound", "name", "win"), 1) << seed;
    }
}

TEST(GlassJumpAutoplay, TheLoseBotStepsOnABreakingPanelOrWaitsOutTheClock) {
    struct Case {
        const char* seed;
        bool breaks; // else the clock runs out
    };
    // The way of losing belongs to the seed: the default run steps on a breaking panel, the other
    // three let the clock run out. A change in how the game draws its random numbers can swap
    // them.
    for (Case c : {Case{"", true}, Case{" --seed 2", false}, Case{" --seed 3", false},
                   Case{" --seed 4", false}}) {
        RunResult r = runGame(std::string("--headless --scene 4 --autoplay lose --seconds 50 "
                                          "--prefs :memory:") +
                              c.seed);
        ASSERT_EQ(r.status, 0) << r.output;
        double panel = firstTime(r, "active", "path", "/Canvas/LosePanel");
        if (c.breaks) {
            double fell = firstTime(r, "log", "msg", "lose worng");
            ASSERT_GT(fell, 0) << c.seed;
            EXPECT_NEAR(panel - fell, 4, kJumpSlack) << c.seed;
            EXPECT_EQ(countLines(r, "sound", "name", "jump"), 3)
                << "two holding panels, then the breaking one";
        } else {
            double started = firstTime(r, "active", "path", "/Canvas/InGamePanel");
            double out = firstTime(r, "log", "msg", "lose timer");
            // Thirty ticks that each come one frame late take 30.5 s, and at two frames late 31 s,
            // so with the slack a time-out from 30.45 to 31.05 s passes.
            EXPECT_GE(out - started, 30 * (1 + kJumpFrame) - kJumpSlack) << c.seed;
            EXPECT_LE(out - started, 30 * (1 + 2 * kJumpFrame) + kJumpSlack) << c.seed;
            EXPECT_NEAR(panel - out, 3.5, kJumpSlack) << c.seed;
            EXPECT_EQ(countLines(r, "sound", "name", "jump"), 0) << c.seed;
        }
        EXPECT_EQ(countLines(r, "active", "path", "/Canvas/LosePanel"), 1) << c.seed;
        EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/WinPanel"), -1) << c.seed;
        EXPECT_FALSE(r.hasLog("wiin")) << c.seed;
    }
}

TEST(GlassJumpScript, ADoubleTapDuringAJumpMovesOnePairOnly) {
    std::string dir = tempDir("glassjump");
    writeFile(dir + "/s.txt",
              "until active /Canvas/StartPanel 20\nclick /Canvas/StartPanel/Card/StartButton\n"
              "wait 0.3\ntap /Bridge/Pair0/Left\nwait 0.1\ntap /Bridge/Pair0/Left\nwait 0.1\n"
              "tap /Bridge/Pair0/Right\nwait 2\nquit\n");
    // The script does not know which side of the pair holds. One jump is expected either way,
    // while the breaking message may come once, if Left is the wrong side, or not at all.
    for (const char* seed : {"", " --seed 2"}) {
        RunResult r = runGame("--headless --scene 4 --seconds 30 --prefs :memory: --script " + dir +
                              "/s.txt" + seed);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(countLines(r, "sound", "name", "jump"), 1) << seed;
        EXPECT_LE(countLines(r, "log", "msg", "lose worng"), 1) << seed;
    }
}

TEST(GlassJumpScript, ATimeOutWithTheFinishOpenLosesAndRetryReloads) {
    std::string dir = tempDir("glassjump");
    std::string script =
        "until active /Canvas/StartPanel 20\nclick /Canvas/StartPanel/Card/StartButton\nwait 0.2\n";
    // The waits add up to 0.2 + 10 x 0.1 + 29.8 = 31 s from the click on the start button, and the
    // clock runs out after about 30.5 to 31 s. Shortening one of them can bring the tap on the
    // finish before the time-out, and the test would then check a win instead.
    for (int k = 0; k < 10; ++k)
        script += "key down k\nkey up k\nwait 0.1\n";
    // The finish tapped just after the time-out, while the camera follows
    // the fall and the finish is still in view.
    script += "until active /FinishTarget 5\nwait 29.8\ntap /FinishTarget\n"
              "until active /Canvas/LosePanel 10\n"
              "wait 0.5\nclick /Canvas/LosePanel/Card/RetryButton\n"
              "click /Canvas/LosePanel/Card/HomeButton\nwait 3\nquit\n";
    writeFile(dir + "/s.txt", script);
    RunResult r = runGame("--headless --scene 4 --seconds 60 --prefs :memory: --script " + dir +
                          "/s.txt" + glassJumpSettings(dir));
    ASSERT_EQ(r.status, 0) << r.output;
    double open = firstTime(r, "active", "path", "/FinishTarget");
    double out = firstTime(r, "log", "msg", "lose timer");
    ASSERT_GT(open, 0);
    EXPECT_GT(out, open);
    EXPECT_FALSE(r.hasLog("wiin")) << "the time-out ends play";
    EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/WinPanel"), -1);
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    EXPECT_GT(loading, out);
    // Searching from the loading screen on skips the activation of scene 4 that began the run. The
    // search for scene 0 below has no such bound, so the menu must not appear anywhere in the run.
    EXPECT_GT(sceneActiveAt(r, 4, loading), loading) << "Retry reloads the bridge";
    EXPECT_EQ(sceneActiveAt(r, 0), -1) << "the loading screen covers Home";
    EXPECT_TRUE(interstitialAfter(r, loading, kJumpSlack));
}

TEST(GlassJumpScript, NextAfterAWinCountsTheLevelAndLoadsTheNextChallenge) {
    std::string dir = tempDir("glassjump");
    writeFile(
        dir + "/s.txt",
        "until active /Canvas/StartPanel 20\nclick /Canvas/StartPanel/Card/StartButton\n"
        "wait 0.2\nkey down z\nkey up z\nuntil active /Canvas/WinPanel 10\nwait 0.3\n"
        "click /Canvas/WinPanel/Card/NextButton\nclick /Canvas/WinPanel/Card/NextButton\nwait "
        "3\nquit\n");
    // With no interstitial to cover the screen, only the level's own cover
    // stops a second press.
    RunResult r =
        runGame("--headless --scene 4 --seconds 40 --prefs :memory: --ads unfilled --script " +
                dir + "/s.txt" + glassJumpSettings(dir));
    ASSERT_EQ(r.status, 0) << r.output;
    double won = firstTime(r, "active", "path", "/Canvas/WinPanel");
    ASSERT_GT(won, 0);
    // The operation is not looked at: whatever line the trace has for this key after the win panel
    // goes into the list, and one line with the value 1 is accepted.
    std::vector<int> levels;
    for (auto& p : r.kind("prefs"))
        if (p["key"] == "level" && p["t"].get<double>() > won) levels.push_back(p["value"]);
    EXPECT_EQ(levels, std::vector<int>{1})
        << "a fresh install's 0 plus one, for the first press only";
    // Load lines are counted here because sceneActiveAt stops at the first match and would miss a
    // second load.
    int loads = 0;
    for (auto& s : r.kind("scene"))
        loads += s["event"] == "load" && s["index"] == 5 ? 1 : 0;
    EXPECT_EQ(loads, 1);
    EXPECT_GT(sceneActiveAt(r, 5, won), won);
}

TEST(GlassJumpScript, HomeFromTheLosePanelLoadsTheMenu) {
    std::string dir = tempDir("glassjump");
    // Both sides of two pairs are tapped, since the script cannot tell which panel breaks. Should
    // none of the taps end the run, the 40 s wait leaves room for the 30 s clock to do it.
    writeFile(dir + "/s.txt",
              "until active /Canvas/StartPanel 20\nclick /Canvas/StartPanel/Card/StartButton\n"
              "wait 0.2\ntap /Bridge/Pair0/Left\nwait 1\ntap /Bridge/Pair0/Right\nwait 1\n"
              "tap /Bridge/Pair1/Left\nwait 1\ntap /Bridge/Pair1/Right\n"
              "until active /Canvas/LosePanel 40\nwait 0.3\n"
              "click /Canvas/LosePanel/Card/HomeButton\nwait 3\nquit\n");
    RunResult r =
        runGame("--headless --scene 4 --seconds 60 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    double lost = firstTime(r, "active", "path", "/Canvas/LosePanel");
    ASSERT_GT(lost, 0);
    // A lower bound on both times ties the loading screen and the menu to the click on Home, which
    // comes after the lose panel.
    EXPECT_GT(firstTime(r, "active", "path", "/Canvas/LoadingPanel"), lost);
    EXPECT_GT(sceneActiveAt(r, 0, lost), lost);
}

} // namespace
} // namespace ls::test

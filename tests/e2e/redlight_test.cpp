/*
 * Runs the red light, green light scene headless, with a bot or an input script, and checks the
 * order and spacing of what the trace reports. The tests measure from one record to a later one,
 * such as from the win sound to the win panel, so they do not depend on when a bot finishes or is
 * caught. A time of -1 stands for "never happened", which serves both to demand a record and to
 * rule one out.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

TEST(RedLightAutoplay, WinReachesTheWinPanelSevenSecondsAfterTheFinish) {
    RunResult r = runGame("--headless --scene 1 --autoplay win --seconds 75 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(firstTime(r, "analytics", "name", "RedLightGreenLight"), -1);
    double won = firstTime(r, "sound", "name", "win");
    double panel = firstTime(r, "active", "path", "/Canvas/WinPanel");
    ASSERT_GT(won, 0);
    EXPECT_NEAR(panel - won, 7.0, 0.05);
    EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/LosePanel"), -1);
}

TEST(RedLightAutoplay, LoseShowsTheLosePanelEightPointSixSecondsAfterTheCatch) {
    RunResult r = runGame("--headless --scene 1 --autoplay lose --seconds 30 --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    // The catch is 1.6 s before the shot's "lose" sound (0.5 + 1 + 0.1 s).
    double lose = firstTime(r, "sound", "name", "lose");
    double panel = firstTime(r, "active", "path", "/Canvas/LosePanel");
    ASSERT_GT(lose, 0);
    // With the catch 1.6 s before the sound, 8.6 s after the catch is the same as 7.0 s after the
    // sound.
    EXPECT_NEAR(panel - (lose - 1.6), 8.6, 0.05);
    EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/WinPanel"), -1);
}

TEST(RedLightScript, StandingStillLosesAtTheTimeOutAndRetryReloadsWithAnInterstitial) {
    std::string dir = tempDir("redlight");
    writeFile(
        dir + "/s.txt",
        "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\nuntil active /Canvas/LosePanel 80\n"
        "wait 0.5\nclick /Canvas/LosePanel/Card/RetryButton\nwait 3\nquit\n");
    RunResult r =
        runGame("--headless --scene 1 --seconds 90 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    double panel = firstTime(r, "active", "path", "/Canvas/LosePanel");
    // That makes 74.1 s, which fits within the script's 80 s limit for the panel and the run's 90
    // s.
    EXPECT_NEAR(panel, 0.5 + 65 + 8.6, 0.1) << "the countdown runs out 65 s after START";
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    EXPECT_GT(loading, panel);
    // Exactly one activation of scene 1 after the loading panel: the level came back, and did not
    // reload twice.
    EXPECT_EQ(activationsAfter(r, 1, loading), 1);
    EXPECT_TRUE(interstitialAfter(r, loading)) << "Retry asks the ads facade for an interstitial";
}

// No --scene here, so the run starts in the menu and has to reach the challenge through its Play
// button.
TEST(RedLightRoad, MenuToChallengeInOneRun) {
    std::string dir = tempDir("road");
    writeFile(
        dir + "/s.txt",
        "wait 1.5\ntext /Canvas/Menu/Extras/NumberCard/NumberField 7\nkey down return\nkey up "
        "return\n"
        "wait 0.2\nclick /Canvas/Menu/PlayButton\nuntil active /Canvas/StartPanel 10\nwait 0.5\n"
        "click /Canvas/StartPanel/Card/StartButton\njoystick 0 1\nwait 2\njoystick 0 0\nwait "
        "1\nquit\n");
    RunResult r = runGame("--headless --seconds 30 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(firstTime(r, "analytics", "name", "menuEnabled"), -1);
    EXPECT_GT(firstTime(r, "analytics", "name", "RedLightGreenLight"), -1);
    EXPECT_GT(firstTime(r, "active", "path", "/Canvas/GamePlayPanel"), -1);
}

} // namespace
} // namespace ls::test

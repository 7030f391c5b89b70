/*
 * Plays the red light challenge headless, by the bot or by a script, and checks its endings by the
 * game time between trace records. The win and lose sounds and the first showing of a panel are
 * the marks that the delays are measured from. firstTime gives -1 for something that never
 * happened, so the tests use it both to prove an event and to rule one out.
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
    // Without this a missing sound would enter the difference below as -1 and shift it by a
    // second.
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
    // Taking 1.6 s off the sound gives the moment of the catch, so the panel is due 7.0 s after
    // the sound itself (8.6 - 1.6).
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
    // START at 0.5 s, 65 s of countdown and the 8.6 s from a catch to its panel make 74.1 s. The
    // script's 80 s limit on the wait and the run's 90 s both leave room for that and for the
    // retry after it.
    EXPECT_NEAR(panel, 0.5 + 65 + 8.6, 0.1) << "the countdown runs out 65 s after START";
    double loading = firstTime(r, "active", "path", "/Canvas/LoadingPanel");
    EXPECT_GT(loading, panel);
    // Counting from the loading panel leaves out the activation that began the run, so the one
    // found is the reload.
    EXPECT_EQ(activationsAfter(r, 1, loading), 1);
    EXPECT_TRUE(interstitialAfter(r, loading)) << "Retry asks the ads facade for an interstitial";
}

// Runs on every green, stands short of the line, then pushes on into a red
// light: caught a stride short, the contestant slides on over the line in
// the half second before it freezes. The catch holds.
TEST(RedLightScript, ACatchJustShortOfTheLineHoldsWhenTheContestantSlidesOverIt) {
    std::string dir = tempDir("redlight");
    const std::string green = "until active /Canvas/GamePlayPanel/Lights/GreenSignal 20\n";
    const std::string yellow = "until active /Canvas/GamePlayPanel/Lights/YellowSignal 20\n";
    std::string script = "wait 0.5\nclick /Canvas/StartPanel/Card/StartButton\njoystick 0 1\n" +
                         yellow + "joystick 0 0\n";
    // The first green is already run above, so these are the second and third. Letting go of the
    // stick on yellow has the contestant standing still when the red comes.
    for (int run = 0; run < 2; ++run)
        script += green + "joystick 0 1\n" + yellow + "joystick 0 0\n";
    // 1.6 s of the fourth green leave the contestant about two units short.
    script += green + "joystick 0 1\nwait 1.6\njoystick 0 0\n" +
              "until active /Canvas/GamePlayPanel/Lights/RedSignal 20\njoystick 0 1\nwait 2\n" +
              "joystick 0 0\nwait 12\nquit\n";
    writeFile(dir + "/s.txt", script);
    RunResult r =
        runGame("--headless --scene 1 --seconds 80 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    double lose = firstTime(r, "sound", "name", "lose");
    ASSERT_GT(lose, 0) << "the push into the red light is caught";
    // The script goes on for 14 s after the push, long enough for the losing panel at 8.6 s and
    // also for a wrong win, whose panel would follow its sound by 7 s.
    EXPECT_NEAR(firstTime(r, "active", "path", "/Canvas/LosePanel") - (lose - 1.6), 8.6, 0.05);
    EXPECT_EQ(countLines(r, "sound", "name", "win"), 0) << "no win over the catch";
    EXPECT_EQ(firstTime(r, "active", "path", "/Canvas/WinPanel"), -1);
}

TEST(RedLightRoad, MenuToChallengeInOneRun) {
    std::string dir = tempDir("road");
    writeFile(
        dir + "/s.txt",
        "wait 1.5\ntext /Canvas/Menu/Extras/NumberCard/NumberField 7\nkey down return\nkey up "
        "return\n"
        "wait 0.2\nclick /Canvas/Menu/PlayButton\nuntil active /Canvas/StartPanel 10\nwait 0.5\n"
        "click /Canvas/StartPanel/Card/StartButton\njoystick 0 1\nwait 2\njoystick 0 0\nwait "
        "1\nquit\n");
    // No --scene here: the run begins in the menu, and the challenge has to be reached through the
    // play button.
    RunResult r = runGame("--headless --seconds 30 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(firstTime(r, "analytics", "name", "menuEnabled"), -1);
    EXPECT_GT(firstTime(r, "analytics", "name", "RedLightGreenLight"), -1);
    EXPECT_GT(firstTime(r, "active", "path", "/Canvas/GamePlayPanel"), -1);
}

} // namespace
} // namespace ls::test

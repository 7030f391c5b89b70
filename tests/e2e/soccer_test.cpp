#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

// First frame on which the path was switched to the given state. The value matters, since the
// start menu is looked up by its hiding and the game over menu by its showing.
int frameShown(const RunResult& r, const std::string& path, bool value) {
    for (auto& a : r.kind("active"))
        if (a["path"] == path && a["value"] == value) return a["f"];
    return -1;
}
// Counts starts of the sound; its other records, such as a pause or a resume, are left out.
int count(const RunResult& r, const std::string& sound) {
    int n = 0;
    for (auto& s : r.kind("sound"))
        if (s["name"] == sound && s["op"] == "play") ++n;
    return n;
}
int bestStored(const RunResult& r) {
    int best = -1;
    for (auto& p : r.kind("prefs"))
        if (p["key"] == "Best(soccer)" && p["op"] == "set") best = p["value"];
    return best;
}

// The bots with the default seed and three others: the minute is 3600
// frames of play at 1/60 s; the kicking bot scores, the tapping one never
// kicks and stores nothing.
TEST(SoccerAutoplay, AMinuteOfPlayAndABestOnlyForTheScorer) {
    for (const char* seed : {"", " --seed 3", " --seed 7", " --seed 11"})
        for (bool win : {true, false}) {
            SCOPED_TRACE(std::string(win ? "win" : "lose") + seed);
            // At 1/60 s a frame, 62 s are 3720 frames, which leaves 120 for the bot to start the
            // game and for the run to go on after the minute.
            RunResult r = runGame(std::string("--headless --scene 11 --seconds 62 --prefs :memory: "
                                              "--autoplay ") +
                                  (win ? "win" : "lose") + seed);
            ASSERT_EQ(r.status, 0) << r.output;
            int started = frameShown(r, "/Canvas/Start menu", false);
            int over = frameShown(r, "/Canvas/Game over menu", true);
            ASSERT_GT(started, 0);
            // Both end frames count, hence the + 1: play started on frame 10 would be over on
            // frame 3609.
            EXPECT_EQ(over - started + 1, 3600) << "frames of play, the start frame included";
            if (win) {
                EXPECT_GT(count(r, "kick"), 50);
                EXPECT_GT(count(r, "collect_cube"), 50) << "most kicks land in a zone";
                EXPECT_GE(bestStored(r), 1500);
            } else {
                EXPECT_EQ(count(r, "kick"), 0) << "a tap never kicks";
                EXPECT_EQ(bestStored(r), -1);
            }
            EXPECT_EQ(count(r, "whistle"), 1);
            EXPECT_TRUE(r.kind("ads").empty()) << "soccer shows no ads";
        }
}

// One kick by script, then Retry at the game over: the scene at once again,
// with no loading screen and no ad.
TEST(SoccerScript, AKickScoresAndRetryReloadsAtOnce) {
    std::string dir = tempDir("soccer");
    // The swipe goes straight up or down the screen at x 270, from y 308 to 516 in four moves, and
    // the release repeats the last point.
    writeFile(dir + "/s.txt", "wait 0.5\nclick \"/Canvas/Start menu/Card/PlayButton\"\nwait 0.5\n"
                              "pointer down 270 308\npointer move 270 360\npointer move 270 420\n"
                              "pointer move 270 470\npointer move 270 516\npointer up 270 516\n"
                              "until active \"/Canvas/Game over menu\" 65\nwait 0.5\n"
                              "click \"/Canvas/Game over menu/Card/RetryButton\"\nwait 1\nquit\n");
    RunResult r =
        runGame("--headless --scene 11 --seconds 70 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r, "kick"), 1);
    EXPECT_EQ(bestStored(r), 30) << "the swipe lands in the 30 zone";
    int over = frameShown(r, "/Canvas/Game over menu", true);
    int reloads = 0;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "load" && s["f"].get<int>() > over) {
            ++reloads;
            EXPECT_EQ(s["index"], 11);
        }
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(r.kind("ads").empty());
}

// Home on the game-over menu, and on the pause screen: the main menu at
// once, with no loading screen, as Retry.
TEST(SoccerScript, HomeLoadsTheMenuAtOnce) {
    std::string dir = tempDir("soccer");
    struct Case {
        const char* what;
        const char* leave;
    };
    for (Case c : {Case{"game over", "until active \"/Canvas/Game over menu\" 65\nwait 0.5\n"
                                     "click \"/Canvas/Game over menu/Card/HomeButton\"\n"},
                   Case{"pause", "wait 1\nkey down escape\nkey up escape\nwait 0.5\n"
                                 "click /PauseScreen/Card/Home\n"}}) {
        SCOPED_TRACE(c.what);
        writeFile(dir + "/s.txt",
                  std::string("wait 0.5\nclick \"/Canvas/Start menu/Card/PlayButton\"\n") +
                      c.leave + "wait 2\nquit\n");
        RunResult r = runGame("--headless --scene 11 --seconds 75 --prefs :memory: --script " +
                              dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        int menu = -1;
        for (auto& s : r.kind("scene"))
            if (s["event"] == "active" && s["index"] == 0) menu = s["f"];
        EXPECT_GT(menu, 0) << "the menu is up";
        // Started here there is no ads facade to ask: what shows the HUD's
        // Home was taken is its loading screen. (The chain run shows the ad.)
        EXPECT_EQ(countLines(r, "active", "path", "/Canvas/LoadingPanel"), 0);
    }
}

} // namespace
} // namespace ls::test

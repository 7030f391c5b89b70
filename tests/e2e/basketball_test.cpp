/*
 * Runs the game headless on scene 10 and judges it from its trace: sounds, activations, preference
 * writes, scene loads and ads. One test lets the bot win or lose; the other plays scripted flicks
 * and then presses a game-over button twice. The helpers boil trace records down to times or
 * values and return -1 when nothing matched, which the tests use both as a failure and as an
 * expected answer.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

// One frame plus a little for rounding; the 7 s check allows two of these, about 0.034 s.
constexpr double kFrame = 1.0 / 60 + 1e-4;

// Times stay in trace order, so front and back are the first and last throw.
std::vector<double> soundTimes(const RunResult& r, const std::string& name) {
    std::vector<double> out;
    for (auto& s : r.kind("sound"))
        if (s["name"] == name && s["op"] == "play") out.push_back(s["t"]);
    return out;
}
// Takes the first time the object is shown; later activations are ignored.
double shownAt(const RunResult& r, const std::string& path) {
    for (auto& a : r.kind("active"))
        if (a["path"] == path && a["value"] == true) return a["t"];
    return -1;
}
// Despite the name this is the last value written under the key, not the largest.
int bestStored(const RunResult& r, const std::string& key) {
    int best = -1;
    for (auto& p : r.kind("prefs"))
        if (p["key"] == key && p["op"] == "set") best = p["value"];
    return best;
}

// The bots with the default seed and three others: five throws, the game
// over 7 s after the fifth, a best stored for the scoring bot only.
TEST(BasketballAutoplay, FiveThrowsThenGameOverAndABestOnlyForTheScorer) {
    for (const char* seed : {"", " --seed 3", " --seed 7", " --seed 11"})
        for (bool win : {true, false}) {
            SCOPED_TRACE(std::string(win ? "win" : "lose") + seed);
            RunResult r = runGame(std::string("--headless --scene 10 --seconds 14 --prefs :memory: "
                                              "--autoplay ") +
                                  (win ? "win" : "lose") + seed);
            ASSERT_EQ(r.status, 0) << r.output;
            auto throws = soundTimes(r, "throw");
            // This has to stop the test on failure, since back and front below need a non-empty
            // list.
            ASSERT_EQ(throws.size(), 5u) << "five balls, no sixth";
            EXPECT_NEAR(shownAt(r, "/Canvas/Game over menu") - throws.back(), 7.0, 2 * kFrame);
            if (win) {
                EXPECT_GE(bestStored(r, "Best(basketball)"), 3);
                // The panel may appear while balls remain, so it is compared with the first throw;
                // a panel that never showed gives -1 and fails too.
                EXPECT_GT(shownAt(r, "/Canvas/LevelComplete"), throws.front());
                EXPECT_GE(soundTimes(r, "swish").size(), 3u);
            } else {
                EXPECT_EQ(bestStored(r, "Best(basketball)"), -1)
                    << "nothing scored, nothing stored";
                EXPECT_EQ(shownAt(r, "/Canvas/LevelComplete"), -1);
            }
        }
}

// Five scripted flicks straight up, then the game-over menu's buttons.
std::string flicks() {
    // The start menu must be dismissed first. Each flick then moves y from 295 to 410 in three
    // steps with x held at 270, and the 0.6 s pause keeps the throws apart.
    std::string s = "wait 0.5\nclick \"/Canvas/Start menu/Card/PlayButton\"\nwait 0.5\n";
    for (int i = 0; i < 5; ++i)
        s += "pointer down 270 295\npointer move 270 330\npointer move 270 370\n"
             "pointer move 270 410\npointer up 270 410\nwait 0.6\n";
    return s + "until active \"/Canvas/Game over menu\" 10\nwait 0.5\n";
}

TEST(BasketballScript, RetryNextAndHomeLeaveOnceWithTheirOverlays) {
    struct Case {
        const char* button;
        int scene;
        const char* overlay;
        int level; // "level" stored after, -1: not written
    } cases[] = {
        {"RetryButton", 10, "/Canvas/loading/Spinner", -1},
        {"NextButton", 1, "/Canvas/loading/Spinner", 1},
        {"HomeButton", 0, "/Canvas/LoadingPanel", 1}, // the menu raises a fresh 0 to 1
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::string dir = tempDir("basketball");
        std::string press = std::string("click \"/Canvas/Game over menu/Card/") + c.button + "\"\n";
        // The press is written twice in a row, so the second one arrives while the first is
        // already leaving the scene and must have no effect.
        writeFile(dir + "/s.txt", flicks() + press + press + "wait 3\nquit\n");
        RunResult r = runGame("--headless --scene 10 --seconds 30 --prefs :memory: --script " +
                              dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_GE(bestStored(r, "Best(basketball)"), 1) << "the scripted flicks score";
        double over = shownAt(r, "/Canvas/Game over menu");
        ASSERT_GT(over, 0);
        double overlay = -1;
        // Showings from before the game-over menu are left out, so an overlay seen while the scene
        // came up cannot pass for the one the button raises.
        for (auto& a : r.kind("active"))
            if (a["path"] == c.overlay && a["value"] == true && a["t"].get<double>() > over)
                overlay = a["t"];
        EXPECT_GT(overlay, over) << "the loading screen shows";
        std::vector<int> loaded;
        for (auto& s : r.kind("scene"))
            if (s["event"] == "load" && s["t"].get<double>() > over) loaded.push_back(s["index"]);
        ASSERT_EQ(loaded.size(), 1u) << "one load for two presses";
        EXPECT_EQ(loaded[0], c.scene);
        // Writes made before the menu are skipped, and the last one after it wins.
        int level = -1;
        for (auto& p : r.kind("prefs"))
            if (p["key"] == "level" && p["op"] == "set" && p["t"].get<double>() > over)
                level = p["value"];
        EXPECT_EQ(level, c.level);
        bool interstitial = false;
        // The whole record is searched as text, so the match does not depend on which field
        // carries the call's name.
        for (auto& a : r.kind("ads"))
            if (a["t"].get<double>() > over &&
                a.dump().find("interstitial.show") != std::string::npos)
                interstitial = true;
        EXPECT_TRUE(interstitial) << "an interstitial is asked for";
    }
}

} // namespace
} // namespace ls::test

/*
 * Plays the survival scene headless with a winning and a losing bot and checks who is left when
 * the countdown ends, when the result panels show, and where their buttons lead. Times are taken
 * relative to the moment the play panel shows or a result sound plays, so the start-up before play
 * does not matter. The bots run with several seeds, because a different seed may play out
 * differently. The button test hands over from bot to script: the bot plays until the panel is up,
 * then the script clicks.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

// Game times of the trace lines of `kind` whose `key` is `value` (objects
// only when shown).

int errorLines(const RunResult& r) {
    int n = 0;
    for (auto& l : r.kind("log"))
        n += l["level"] == "error";
    return n;
}

// Seconds from the play panel showing to the end of the countdown; a win has to fall on it and a
// loss before it.
constexpr double kCountdown = 45; // the scene's

TEST(SurvivalAutoplay, TheWinBotOutlastsTheCountdownWithEverySeed) {
    for (const char* seed : {"", " --seed 2", " --seed 3", " --seed 4"}) {
        // A win comes 45 s after the start and its panel 5 s later, so 55 s leave about 5 s for
        // getting into play.
        RunResult r = runGame("--headless --scene 2 --autoplay win --seconds 55 --prefs :memory:" +
                              std::string(seed));
        ASSERT_EQ(r.status, 0) << seed << r.output;
        EXPECT_EQ(matchTimes(r, "analytics", "name", "Survival").size(), 1u) << seed;
        auto won = matchTimes(r, "sound", "name", "win");
        ASSERT_EQ(won.size(), 1u) << seed << ": won once";
        // at(0) throws if the play panel never showed, which fails the test instead of reading
        // past an empty list.
        double start = matchTimes(r, "active", "path", "/Canvas/GamePlayPanel").at(0);
        EXPECT_NEAR(won[0] - start, kCountdown, 0.05) << seed;
        auto panel = matchTimes(r, "active", "path", "/Canvas/WinPanel");
        ASSERT_EQ(panel.size(), 1u) << seed;
        EXPECT_NEAR(panel[0] - won[0], 5.0, 0.02) << seed;
        EXPECT_TRUE(matchTimes(r, "sound", "name", "lose").empty()) << seed;
        EXPECT_TRUE(matchTimes(r, "active", "path", "/Canvas/LosePanel").empty()) << seed;
        EXPECT_FALSE(matchTimes(r, "sound", "name", "hit2").empty())
            << seed << ": it kicked someone";
        EXPECT_EQ(errorLines(r), 0) << seed << ": every destination on the mesh";
    }
}

// The loss falls before 45 s and its panel 7 s later, before 52 s of play. The 60 s run thus goes
// on past the time-out, so the check that no win sound plays also covers a countdown that runs out
// after the loss.
TEST(SurvivalAutoplay, TheLoseBotIsKickedOutBeforeTheTimeOutWithEverySeed) {
    for (const char* seed : {"", " --seed 2", " --seed 3", " --seed 4"}) {
        RunResult r = runGame("--headless --scene 2 --autoplay lose --seconds 60 --prefs :memory:" +
                              std::string(seed));
        ASSERT_EQ(r.status, 0) << seed << r.output;
        auto lost = matchTimes(r, "sound", "name", "lose");
        ASSERT_EQ(lost.size(), 1u) << seed;
        double start = matchTimes(r, "active", "path", "/Canvas/GamePlayPanel").at(0);
        EXPECT_LT(lost[0] - start, kCountdown) << seed;
        auto panel = matchTimes(r, "active", "path", "/Canvas/LosePanel");
        ASSERT_EQ(panel.size(), 1u) << seed;
        EXPECT_NEAR(panel[0] - lost[0], 7.0, 0.02) << seed;
        EXPECT_TRUE(matchTimes(r, "sound", "name", "hit2").empty()) << seed << ": it never kicked";
        EXPECT_TRUE(matchTimes(r, "sound", "name", "win").empty())
            << seed << ": the time-out came later";
        EXPECT_TRUE(matchTimes(r, "active", "path", "/Canvas/WinPanel").empty()) << seed;
        EXPECT_EQ(errorLines(r), 0) << seed;
    }
}

// Index of the first scene activated after `from` (-1 if none).
int activatedAfter(const RunResult& r, double from) {
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["t"].get<double>() > from) return s["index"];
    return -1;
}

// Each case lets a bot reach its panel, presses one button there and checks the next scene, the
// loading screen, the interstitial and the stored level.
TEST(SurvivalScript, ResultPanelButtonsFollowTheLevelFlow) {
    struct Case {
        const char* what;
        const char* bot;    // plays until the panel shows
        const char* panel;  // waited for
        const char* button; // then pressed
        int scene;          // the scene loaded next
        bool loadingScreen;
        int levelStored; // -1: "level" is not written after the panel shows
    };
    const Case cases[] = {
        {"retry after a loss", "lose", "/Canvas/LosePanel", "/Canvas/LosePanel/Card/RetryButton", 2,
         true, -1},
        // The menu raises a fresh install's counter from 0 to 1 when it opens.
        {"home after a loss", "lose", "/Canvas/LosePanel", "/Canvas/LosePanel/Card/HomeButton", 0,
         true, 1},
        {"next after a win", "win", "/Canvas/WinPanel", "/Canvas/WinPanel/Card/NextButton", 3,
         false, 1},
    };
    for (const Case& c : cases) {
        std::string dir = tempDir("survival");
        // The until allows 70 s of the run's 80, which covers the later of the two panels, about
        // 50 s into play. The 3 s after the click give the next scene time to load.
        writeFile(dir + "/s.txt", std::string("until active ") + c.panel + " 70\nwait 0.5\nclick " +
                                      c.button + "\nwait 3\nquit\n");
        RunResult r = runGame(std::string("--headless --scene 2 --seconds 80 --prefs :memory: ") +
                              "--autoplay " + c.bot + " --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << c.what << r.output;
        double panel = matchTimes(r, "active", "path", c.panel).at(0);
        EXPECT_EQ(activatedAfter(r, panel), c.scene) << c.what;
        // Looks at the whole run, not just the part after the panel, so for Next the loading panel
        // must not show at all.
        EXPECT_EQ(!matchTimes(r, "active", "path", "/Canvas/LoadingPanel").empty(), c.loadingScreen)
            << c.what;
        EXPECT_TRUE(interstitialAfter(r, panel)) << c.what;
        int stored = -1;
        for (auto& p : r.kind("prefs"))
            if (p["key"] == "level" && p["op"] == "set" && p["t"].get<double>() > panel)
                stored = p["value"];
        EXPECT_EQ(stored, c.levelStored) << c.what;
    }
}

} // namespace
} // namespace ls::test

/*
 * Runs scene 7 of the game headless and judges each run by the trace lines it leaves. The first
 * test lets the autoplay bot win or lose under several seeds and compares the times and counts of
 * its sound, active and analytics lines. The second writes an input script that waits for a result
 * panel and clicks one of its buttons, then looks at what the trace shows after that panel came
 * up. Both loop over a table of cases, and a failed ASSERT ends the whole test, so the cases after
 * it do not run.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace final_e2e {

TEST(FinalAutoplay, EachBotReachesItsResultWithThePanelSevenSecondsLater) {
    struct Case {
        const char* mode;
        const char* seed; // "" for the default
    };
    const Case cases[] = {{"win", ""},  {"win", "2"},  {"win", "3"},  {"win", "11"},
                          {"lose", ""}, {"lose", "2"}, {"lose", "3"}, {"lose", "11"}};
    for (const auto& c : cases) {
        // The leading space keeps the option apart from the mode: "lose" with "2" ends the command
        // in "--autoplay lose --seed 2".
        std::string seed = *c.seed ? std::string(" --seed ") + c.seed : "";
        RunResult r = runGame(std::string("--headless --scene 7 --seconds 40 --prefs :memory: "
                                          "--autoplay ") +
                              c.mode + seed);
        std::string name = std::string(c.mode) + seed;
        ASSERT_EQ(r.status, 0) << name << r.output;
        bool wins = std::string(c.mode) == "win";
        const char* sound = wins ? "win" : "lose";
        double result = firstTime(r, "sound", "name", sound);
        double panel =
            firstTime(r, "active", "path", wins ? "/Canvas/WinPanel" : "/Canvas/LosePanel");
        // A run without the sound gives -1 and stops here, before that value can enter the
        // difference below. Measured from the sound, the delay does not depend on how long the bot
        // took: a result at 20 s needs its panel between 26.98 and 27.02 s.
        ASSERT_GT(result, 0) << name;
        EXPECT_NEAR(panel - result, 7.0, 0.02) << name;
        EXPECT_EQ(countLines(r, "sound", "name", sound), 1) << name;
        EXPECT_EQ(countLines(r, "sound", "name", wins ? "lose" : "win"), 0) << name;
        EXPECT_EQ(firstTime(r, "active", "path", wins ? "/Canvas/LosePanel" : "/Canvas/WinPanel"),
                  -1)
            << name;
        EXPECT_EQ(countLines(r, "analytics", "name", "Varnex Last Game "), 1) << name;
        double fight = firstTime(r, "active", "path", "/FightCanvas/FightPanel");
        EXPECT_GT(fight, 0) << name << ": both bots reach the duel";
        // Compared without a tolerance, so both lines must carry the same time. Two absent lines
        // would also be equal, at -1, which is why fight is checked to be positive first.
        EXPECT_EQ(firstTime(r, "sound", "name", "gong"), fight) << name << ": the gong opens it";
        EXPECT_EQ(countLines(r, "sound", "name", "gong"), 1) << name;
        // Blows to the champion and bites of food, as their bars report them.
        if (wins) {
            // Eleven kicks take 11 x 0.085 = 0.935 and leave some of the bar; the twelfth brings
            // the sum to 1.02.
            EXPECT_EQ(countLines(r, "sound", "name", "hit2"), 12)
                << name << ": a full bar, 0.085 a kick";
            EXPECT_GE(countLines(r, "sound", "name", "collect_cube"), 12)
                << name << ": steers to food";
        } else {
            EXPECT_EQ(countLines(r, "sound", "name", "hit2"), 0) << name << ": never kicks";
        }
    }
}

// A tap starts the run; the contestant runs straight and never kicks, so it
// loses the duel; then a button of the lose or win panel.
struct PanelCase {
    const char* name;
    const char* autoplay; // "" for none
    const char* panel;
    const char* button;
    int loads; // the build index that follows
    bool loadingScreen;
};

TEST(FinalScript, PanelButtonsFollowTheLevelFlow) {
    const PanelCase cases[] = {
        {"Retry after a loss", "", "LosePanel", "RetryButton", 7, true},
        {"Home after a loss", "", "LosePanel", "HomeButton", 0, true},
        {"Next after a win", "win", "WinPanel", "NextButton", 8, false},
    };
    for (const auto& c : cases) {
        std::string dir = tempDir("final");
        std::string panel = std::string("/Canvas/") + c.panel;
        writeFile(dir + "/s.txt", "wait 1\npointer down 270 200\nwait 0.1\npointer up 270 200\n"
                                  "until active " +
                                      panel + " 40\nwait 0.5\nclick " + panel + "/Card/" +
                                      c.button + "\nwait 4\nquit\n");
        std::string bot = *c.autoplay ? std::string(" --autoplay ") + c.autoplay : "";
        RunResult r = runGame("--headless --scene 7 --seconds 60 --prefs :memory: --script " + dir +
                              "/s.txt" + bot);
        ASSERT_EQ(r.status, 0) << c.name << r.output;
        double shown = firstTime(r, "active", "path", panel);
        ASSERT_GT(shown, 0) << c.name;
        // Scene lines up to the panel are skipped, so the start of scene 7 itself is not counted.
        // A button that does nothing leaves 0 and one that loads twice gives 2; both fail.
        int loads = 0;
        for (auto& s : r.kind("scene"))
            if (s["event"] == "active" && s["t"].get<double>() > shown) {
                EXPECT_EQ(s["index"], c.loads) << c.name;
                ++loads;
            }
        EXPECT_EQ(loads, 1) << c.name;
        if (c.loadingScreen) {
            EXPECT_GT(firstTime(r, "active", "path", "/Canvas/LoadingPanel"), shown) << c.name;
        }
        bool interstitial = false;
        // The whole line is searched as text, whichever field holds the word. Leaving out its
        // first letter lets both "interstitial" and "Interstitial" match.
        for (auto& a : r.kind("ads"))
            if (a["t"].get<double>() > shown && a.dump().find("nterstitial") != std::string::npos)
                interstitial = true;
        EXPECT_TRUE(interstitial) << c.name << ": asks the ads facade for an interstitial";
        if (std::string(c.button) == "NextButton") {
            // Ends up with the last value written after the panel; reads are passed over. With no
            // write it stays -1 and fails the check below.
            int level = -1;
            for (auto& p : r.kind("prefs"))
                if (p["key"] == "level" && p["op"] != "get" && p["t"].get<double>() > shown)
                    level = p["value"];
            EXPECT_GE(level, 1) << c.name << ": the level counter is raised";
        }
    }
}

} // namespace final_e2e
} // namespace ls::test

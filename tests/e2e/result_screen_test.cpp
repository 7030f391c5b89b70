// The result screen as the player sees it at the end of a bot's run: the
// HUD gone, the chain position, the coins and the character on the stage,
// read from the trace and from what the UI drew (`drawn`).
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace result_screen_test {

struct Case {
    int scene;
    const char* mode;
    const char* panel;
    const char* chain;            // what the chain pill reads
    std::vector<std::string> hud; // the HUD's roots, shown while playing
    const char* clip;
};

std::string drawnAt(const RunResult& r, const std::string& path) {
    for (auto& d : r.kind("drawn"))
        if (d["path"] == path) return d["text"];
    return "(not probed)";
}

// Whether `path` was shown during the run and is hidden at its end.
bool shownThenHidden(const RunResult& r, const std::string& path) {
    bool shown = false, on = false;
    for (auto& a : r.kind("active"))
        if (a["path"] == path) {
            on = a["value"].get<bool>();
            shown = shown || on;
        }
    return shown && !on;
}

// A store past its first run, so the values the script sets stay.
const char* kStore = "pref int firsttime 0\n";

TEST(ResultScreen, WinsAndLossesHideTheHudAndShowTheChainTheCoinsAndTheCharacter) {
    const Case cases[] = {
        {3, "win", "/Canvas/WinPanel", "CHALLENGE 3 OF 9", {"/Canvas/GaugePanel"}, "dance"},
        {3, "lose", "/Canvas/LosePanel", "CHALLENGE 3 OF 9", {"/Canvas/GaugePanel"}, "slump"},
        {6, "win", "/Canvas/WinPanel", "CHALLENGE 6 OF 9", {"/PlayCanvas/MarblePanel"}, "dance"},
        {6, "lose", "/Canvas/LosePanel", "CHALLENGE 6 OF 9", {"/PlayCanvas/MarblePanel"}, "slump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.mode);
        std::string dir = tempDir("resultscreen");
        const std::string p = c.panel, chain = p + "/ResultInfo/Chain/Label",
                          balance = p + "/Card/Earned/Coins/Label";
        writeFile(dir + "/s.txt", std::string(kStore) + "pref int coin 7\npref int activSkin 4\n" +
                                      "until active " + p + " 40\nwait 0.5\ndrawn " + chain +
                                      "\ndrawn " + balance + "\nquit\n");
        RunResult r = runGame("--headless --scene " + std::to_string(c.scene) + " --autoplay " +
                              c.mode + " --seconds 45 --prefs :memory: --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;

        for (const std::string& h : c.hud)
            EXPECT_TRUE(shownThenHidden(r, h)) << h << " stays on screen";
        // An interstitial may already cover the screen: the pill is drawn first.
        EXPECT_EQ(drawnAt(r, chain).rfind(c.chain, 0), 0u) << drawnAt(r, chain);
        EXPECT_EQ(drawnAt(r, balance), "7");
        EXPECT_TRUE(r.hasLog(std::string("result screen: character5 ") + c.clip)) << r.output;
    }
}

// Coins picked up on the way show as earned beside the balance, and a ball
// game reads as a bonus with its score and best.
TEST(ResultScreen, EarnedCoinsAndTheBonusGamesScoreAndBest) {
    std::string dir = tempDir("resultscreen");
    const std::string won = "/Canvas/WinPanel/Card/Earned";
    writeFile(dir + "/red.txt", std::string(kStore) +
                                    "pref int coin 2\nuntil active /Canvas/WinPanel 70\nwait 0.5\n"
                                    "drawn " +
                                    won + "/Coins/Label\ndrawn " + won + "/Gain\nquit\n");
    RunResult red = runGame("--headless --scene 1 --autoplay win --seconds 80 --prefs :memory: "
                            "--script " +
                            dir + "/red.txt");
    ASSERT_EQ(red.status, 0) << red.output;
    int picked = 0;
    for (auto& l : red.kind("log"))
        if (l["msg"] == "Coin Added") ++picked;
    ASSERT_GT(picked, 0) << "the bot's run passes over coins";
    EXPECT_EQ(drawnAt(red, won + "/Coins/Label"), std::to_string(2 + picked));
    EXPECT_EQ(drawnAt(red, won + "/Gain"), "+" + std::to_string(picked));

    const std::string menu = "/Canvas/Game over menu", row = menu + "/Card/Earned";
    std::string script = std::string(kStore) + "pref int Best(basketball) 12\n";
    script += "until active \"" + menu + "\" 40\nwait 0.5\n";
    for (const std::string& at : {menu + "/ResultInfo/Chain/Label", row + "/Score/Label",
                                  row + "/Best/Label", row + "/Coins/Label"})
        script += "drawn \"" + at + "\"\n";
    writeFile(dir + "/ball.txt", script + "quit\n");
    RunResult ball = runGame("--headless --scene 10 --autoplay win --seconds 45 --prefs :memory: "
                             "--script " +
                             dir + "/ball.txt");
    ASSERT_EQ(ball.status, 0) << ball.output;
    EXPECT_EQ(drawnAt(ball, menu + "/ResultInfo/Chain/Label"), "BONUS GAME");
    EXPECT_EQ(drawnAt(ball, row + "/Score/Label").rfind("SCORE ", 0), 0u)
        << drawnAt(ball, row + "/Score/Label");
    EXPECT_EQ(drawnAt(ball, row + "/Best/Label"), "BEST 12");
    EXPECT_EQ(drawnAt(ball, row + "/Coins/Label"), "") << "a ball game earns no coins";
    EXPECT_TRUE(ball.hasLog("result screen: character1 dance")) << ball.output;
}

// One card for every result: the verdict's colour on the title (the
// player's teal on a win or a score, the guards' magenta on a loss), the
// card's first button teal, any other but home white with teal, home ink.
TEST(ResultScreen, EveryCardWearsTheSignatureColours) {
    struct Card {
        int scene;
        const char* mode;
        const char* panel;
        const char* title;                  // its colour
        const char* primary;                // the first button
        std::vector<std::string> secondary; // the others but home
    };
    const char* teal = "#0f8f83";
    const char* magenta = "#ff2e88";
    const Card cards[] = {
        {3, "win", "/Canvas/WinPanel", teal, "NextButton", {"RetryButton"}},
        {3, "lose", "/Canvas/LosePanel", magenta, "RetryButton", {}},
        {9, "win", "/Canvas/WinPanel", teal, "NextButton", {"RetryButton"}},
        {9, "lose", "/Canvas/LosePanel", magenta, "RetryButton", {}},
        {10, "win", "/Canvas/Game over menu", teal, "RetryButton", {"NextButton"}},
        {11, "win", "/Canvas/Game over menu", teal, "RetryButton", {}},
    };
    for (const Card& c : cards) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.mode);
        const std::string card = std::string(c.panel) + "/Card/";
        std::vector<std::string> probed = {card + "Title", card + c.primary + "/Label",
                                           card + "HomeButton/Label"};
        for (const std::string& b : c.secondary)
            probed.push_back(card + b + "/Label");
        std::string script =
            std::string(kStore) + "until active \"" + c.panel + "\" 70\nwait 0.5\n";
        for (const std::string& at : probed)
            script += "drawn \"" + at + "\"\n";
        std::string dir = tempDir("resultscreen");
        writeFile(dir + "/s.txt", script + "quit\n");
        RunResult r = runGame("--headless --scene " + std::to_string(c.scene) + " --autoplay " +
                              c.mode + " --seconds 80 --prefs :memory: --script " + dir + "/s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        auto drawn = [&](const std::string& path, const char* key) -> std::string {
            for (auto& d : r.kind("drawn"))
                if (d["path"] == path) return d[key];
            return "(not probed)";
        };
        EXPECT_EQ(drawn(probed[0], "color"), c.title);
        EXPECT_EQ(drawn(probed[1], "fill"), teal) << "the primary button";
        EXPECT_EQ(drawn(probed[1], "color"), "#ffffff");
        EXPECT_EQ(drawn(probed[2], "fill"), "#2d2f3d") << "home";
        EXPECT_EQ(drawn(probed[2], "color"), "#ffffff");
        for (size_t i = 3; i < probed.size(); ++i) {
            EXPECT_EQ(drawn(probed[i], "fill"), "#ffffff") << probed[i];
            EXPECT_EQ(drawn(probed[i], "color"), "#0e7c71") << probed[i];
        }
    }
}

} // namespace result_screen_test
} // namespace ls::test

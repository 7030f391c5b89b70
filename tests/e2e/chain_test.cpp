// The whole game in one run from a fresh install: the bots play every
// challenge from the main menu, and after every scene the build index, the
// stored "level", the coins and the lives are where the level-flow rules put
// them. A second start on the same preferences goes Home from a challenge
// and presses Play again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "platform/prefs/prefs_store.h"
#include "support/run_binary.h"

namespace ls::test {
namespace chain_test {

// One scene as the rules walk it, and "level" once its exit was pressed.
struct Step {
    int index;
    const char* scene;
    int levelAfter;         // -1: the run ends in this scene
    bool paysCoins = false; // only red light pays: one coin per pick-up
    bool lost = false;      // played to a loss, then Retry
};

// The build order of assets/scenes/build.json walked by the rules:
// - the first run's keys store level 0; the menu raises 0 to 1, and its
//   Play loads active + 1 (build index 1) without touching "level";
// - Next on a challenge's HUD (indices 1 to 7) adds 1 and loads active + 1;
// - the tap glass bridge's and the needle cookie's Next add 1 and load
//   active + 1;
// - basketball's Next adds 1 and loads the index equal to the new level;
// - soccer ends with no Next: Home loads the menu and keeps "level";
// - Retry loads the same scene and keeps "level".
// Nothing in the chain writes "live" but the first run (0): three lives.
const Step kWinChain[] = {
    {0, "menu", 1},
    {1, "redlight", 2, true},
    {2, "survival", 3},
    {3, "tugofwar", 4},
    {4, "glassbridge_jump", 5},
    {5, "dalgona_box", 6},
    {6, "marbles", 7},
    {7, "final", 8},
    {8, "glassbridge_tap", 9},
    {9, "cookie_needle", 10},
    {10, "basketball", 11},
    {11, "soccer", 11},
    {0, "menu", 11},
    {1, "redlight", -1}, // round again: Play walks the build order, whatever "level" says
};

const Step kLoseChain[] = {
    {0, "menu", 1},
    {1, "redlight", 1, true, true},
    {1, "redlight", 2, true},
    {2, "survival", -1},
};

// One scene as the trace shows it.
struct Played {
    int index = -1;
    std::string scene;
    int level = 0, coin = 0, live = 0; // stored when the next scene came up
    int pickUps = 0;                   // "Coin Added" lines
    bool lost = false;                 // its lose panel showed
};

bool isLosePanel(const std::string& path) {
    return path == "/Canvas/LosePanel" || path == "/Canvas/GameOver";
}

// `store` holds what the store held before the run (read back from a
// previous one); the trace only shows writes.
std::vector<Played> played(const RunResult& r, std::map<std::string, int> store = {}) {
    std::vector<Played> out;
    auto close = [&] {
        if (out.empty()) return;
        out.back().level = store["level"];
        out.back().coin = store["coin"];
        out.back().live = store["live"];
    };
    for (auto& t : r.trace) {
        std::string k = t.value("k", "");
        if (k == "scene" && t["event"] == "active") {
            close();
            out.push_back({t["index"], t["name"]});
        } else if (k == "prefs" && t["op"] == "set" && t["value"].is_number_integer()) {
            store[t["key"]] = t["value"];
        } else if (k == "log" && t["msg"] == "Coin Added" && !out.empty()) {
            ++out.back().pickUps;
        } else if (k == "active" && t["value"] == true && isLosePanel(t["path"]) && !out.empty()) {
            out.back().lost = true;
        }
    }
    close();
    return out;
}

// Checks the scenes played against the steps; a loss the steps do not
// foresee (a bot beaten once) must follow the Retry rule and is skipped.
void expectChain(const std::vector<Played>& seen, const Step* steps, size_t count,
                 int coinsBefore) {
    size_t row = 0;
    int coins = coinsBefore, levelBefore = -1;
    for (size_t i = 0; i < seen.size() && row < count; ++i) {
        const Played& p = seen[i];
        const Step& s = steps[row];
        SCOPED_TRACE("scene " + std::to_string(i) + " (" + p.scene + "), step " +
                     std::to_string(row) + " (" + s.scene + ")");
        EXPECT_EQ(p.index, s.index);
        EXPECT_EQ(p.scene, s.scene);
        if (s.levelAfter < 0) { // the run ends here
            ++row;
            break;
        }
        bool retried = p.lost && !s.lost;
        if (s.lost) {
            EXPECT_TRUE(p.lost) << "this attempt is played to a loss";
        }
        EXPECT_EQ(p.level, retried ? levelBefore : s.levelAfter);
        coins += p.pickUps;
        if (!s.paysCoins) {
            EXPECT_EQ(p.pickUps, 0) << "only red light pays";
        }
        EXPECT_EQ(p.coin, coins) << "one coin per pick-up, none lost on the way";
        EXPECT_EQ(p.live, 0) << "the lives label shows 3 - live";
        if (retried) continue; // the same step again
        levelBefore = s.levelAfter;
        ++row;
    }
    EXPECT_EQ(row, count) << "the run ended " << count - row << " steps short";
}

std::map<std::string, int> storedInts(const std::string& path) {
    std::string error;
    auto store = openSqlitePrefs(path, error);
    EXPECT_TRUE(store) << error;
    std::map<std::string, int> out;
    if (!store) return out;
    for (const char* key : {"level", "coin", "live"})
        out[key] = store->getInt(key);
    return out;
}

std::string storedNumber(const std::string& path) {
    std::string error;
    auto store = openSqlitePrefs(path, error);
    return store ? store->getString("cNumber") : "<no store: " + error + ">";
}

TEST(Chain, WinPlaysEveryChallengeInBuildOrderAndResumesFromTheMenu) {
    std::string dir = tempDir("chain");
    std::string prefs = dir + "/prefs.sqlite3";
    // Round one ends on soccer's game-over menu, whose Home comes after
    // basketball's Next; stop once Play has brought red light back.
    writeFile(dir + "/round.txt",
              "until active \"/Canvas/Game over menu/Card/NextButton\" 600\n" // basketball
              "until active /Canvas/Menu/PlayButton 120\n"                    // after soccer, Home
              "until active /Canvas/StartPanel 30\nwait 0.5\nquit\n");
    RunResult first = runGame("--headless --autoplay win --rounds 2 --seconds 700 --prefs " +
                              prefs + " --script " + dir + "/round.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    auto seen = played(first);
    expectChain(seen, kWinChain, std::size(kWinChain), 0);
    EXPECT_EQ(storedNumber(prefs), "214") << "typed on the number pad by the menu bot";
    auto afterFirst = storedInts(prefs);
    EXPECT_EQ(afterFirst["level"], 11);
    // Soccer's Home shows no ad: nothing asks for an interstitial between
    // soccer coming up and the menu after it.
    double soccerAt = -1, menuAfter = -1;
    for (auto& sc : first.kind("scene")) {
        if (sc["event"] != "active") continue;
        if (sc["name"] == "soccer")
            soccerAt = sc["t"];
        else if (sc["name"] == "menu" && soccerAt >= 0 && menuAfter < 0)
            menuAfter = sc["t"];
    }
    ASSERT_GT(menuAfter, soccerAt);
    for (auto& a : first.kind("ads")) {
        double t = a["t"];
        EXPECT_FALSE(a["op"] == "interstitial.show" && t > soccerAt && t < menuAfter)
            << "an interstitial on soccer's way home: " << a.dump();
    }

    // Start again on the same store: Home from red light's win panel, then
    // Play. The menu leaves a non-zero level alone and Play loads index 1.
    writeFile(dir + "/home.txt", "until active /Canvas/WinPanel/Card/HomeButton 120\n"
                                 "click /Canvas/WinPanel/Card/HomeButton\n"
                                 "until active /Canvas/Menu/PlayButton 30\n"
                                 "until active /Canvas/StartPanel 30\nwait 0.5\nquit\n");
    RunResult again = runGame("--headless --autoplay win --rounds 2 --seconds 200 --prefs " +
                              prefs + " --script " + dir + "/home.txt");
    ASSERT_EQ(again.status, 0) << again.output;
    const Step resume[] = {
        {0, "menu", 11}, {1, "redlight", 11, true}, {0, "menu", 11}, {1, "redlight", -1}};
    expectChain(played(again, afterFirst), resume, std::size(resume), afterFirst["coin"]);
    for (auto& p : again.kind("prefs"))
        EXPECT_TRUE(p["key"] != "firsttime" && p["key"] != "level")
            << "a second start keeps the progress: " << p.dump();
}

TEST(Chain, LoseLosesTheFirstChallengeOnceThenWinsItAndGoesOn) {
    std::string dir = tempDir("chain");
    writeFile(dir + "/s.txt", "until active /Canvas/LosePanel 60\nuntil active /Canvas/WinPanel "
                              "120\nuntil active /Canvas/StartPanel 30\nwait 0.5\nquit\n");
    RunResult r = runGame("--headless --autoplay lose --seconds 200 --prefs " + dir +
                          "/prefs.sqlite3 --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    expectChain(played(r), kLoseChain, std::size(kLoseChain), 0);
}

// A bot run from the menu plays one round, through soccer, and ends on the
// menu with one line: challenges won and lost, coins, game time. More
// rounds are asked for.
TEST(Chain, AutoplayFromTheMenuEndsAfterItsRoundsWithASummary) {
    struct Case {
        const char* args;
        int menus; // times the menu came up
        const char* summary;
    };
    const Case cases[] = {
        {"--autoplay win", 2, "autoplay: 1 round: 9 challenges won, 0 lost; 7 coins; "},
        {"--autoplay lose", 2, "autoplay: 1 round: 9 challenges won, 1 lost; 7 coins; "},
        // How many challenges the second round meets depends on the stored
        // level counter, which the menu's Play follows: only none lost.
        {"--autoplay win --rounds 2", 3, "autoplay: 2 rounds: [0-9]+ challenges won, 0 lost; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The time limit only stops a run that would go on for ever.
        RunResult r = runGame(std::string("--headless --prefs :memory: --seconds 3000 ") + c.args);
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_FALSE(r.trace.empty());
        EXPECT_EQ(r.trace.back()["k"], "quit");
        double end = r.trace.back()["t"];
        EXPECT_LT(end, 2000) << "ended by the bot, not the time limit";
        EXPECT_EQ(activationsAfter(r, 0, -1), c.menus);
        if (c.menus == 2) {
            EXPECT_EQ(activationsAfter(r, 11, 0), 1) << "soccer once";
        }
        auto seen = played(r);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().scene, "menu");
        EXPECT_TRUE(std::regex_search(r.output, std::regex(c.summary))) << r.output;
        std::smatch time;
        ASSERT_TRUE(std::regex_search(r.output, time, std::regex("; ([0-9.]+) s of game time\n$")))
            << r.output;
        EXPECT_NEAR(std::stod(time[1]), end, 0.051);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "the summary alone:\n"
                                                                         << r.output;
    }
}

} // namespace chain_test
} // namespace ls::test

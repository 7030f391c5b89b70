// The coin labels as the player sees them: read from what the UI drew (the
// script's `drawn` command), with a balance stored before the run.
#include <gtest/gtest.h>

#include "platform/prefs/sqlite_prefs_store.h"
#include "support/run_binary.h"

namespace ls::test {
namespace coin_label_test {

// A preference file that has been through a first run, then holds `coins`.
std::string storeWithCoins(const std::string& dir, int coins) {
    std::string path = dir + "/prefs.sqlite3";
    RunResult first = runGame("--headless --frames 2 --prefs " + path, false);
    EXPECT_EQ(first.status, 0) << first.output;
    std::string error;
    auto store = SqlitePrefsStore::open(path, error);
    EXPECT_TRUE(store) << error;
    if (store) store->setInt("coin", coins);
    return path;
}

std::vector<std::string> drawnTexts(const RunResult& r) {
    std::vector<std::string> out;
    for (auto& d : r.kind("drawn"))
        out.push_back(d["text"]);
    return out;
}

TEST(CoinLabel, MenuShowsTheStoredBalanceAndTheRewardedPayment) {
    std::string dir = tempDir("coinlabel");
    std::string prefs = storeWithCoins(dir, 3);
    writeFile(dir + "/s.txt", "wait 0.5\ndrawn /Canvas/CoinPill/score\nwait 3\n"
                              "click /Canvas/Menu/Extras/VideoButton\n"
                              "until active /Canvas/CoinsAddedPanel 60\nwait 0.1\n"
                              "drawn /Canvas/CoinPill/score\nquit\n");
    RunResult r = runGame("--headless --seconds 70 --ads finish --prefs " + prefs + " --script " +
                          dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(drawnTexts(r), (std::vector<std::string>{"3", "103"}));
}

// Every reading of the HUD label shows the stored coins plus those picked up
// before it, and the double-up payment shows at once on the result screen.
TEST(CoinLabel, RedLightHudFollowsEveryPickupAndTheDoubleUp) {
    std::string dir = tempDir("coinlabel");
    std::string prefs = storeWithCoins(dir, 3);
    std::string script = "wait 0.2\n";
    for (int i = 0; i < 50; ++i)
        script += "wait 1\ndrawn /Canvas/GamePlayPanel/CoinPill/score\n";
    script += "until active /Canvas/WinPanel/ButtonDoubleUp 60\nwait 0.2\n"
              "click /Canvas/WinPanel/ButtonDoubleUp\n"
              "until active /Canvas/WinPanel/DoubleUpConfirm 30\n"
              "drawn /Canvas/WinPanel/Card/Earned/Coins/Label\nquit\n";
    writeFile(dir + "/s.txt", script);
    RunResult r =
        runGame("--headless --scene 1 --autoplay win --seconds 120 --ads finish --prefs " + prefs +
                " --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    auto drawn = r.kind("drawn");
    ASSERT_EQ(drawn.size(), 51u);
    int picked = 0;
    size_t log = 0;
    auto logs = r.kind("log");
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        int f = drawn[i]["f"];
        for (; log < logs.size() && logs[log]["f"].get<int>() <= f; ++log)
            if (logs[log]["msg"] == "Coin Added") ++picked;
        if (drawn[i]["text"] == "") continue; // the HUD is hidden (start, result)
        EXPECT_EQ(drawn[i]["text"], std::to_string(3 + picked)) << "reading " << i << " at " << f;
    }
    for (; log < logs.size(); ++log)
        if (logs[log]["msg"] == "Coin Added") ++picked;
    ASSERT_GT(picked, 0) << "the bot's run passes over coins";
    EXPECT_EQ(drawn.back()["text"], std::to_string(3 + 2 * picked));
}

} // namespace coin_label_test
} // namespace ls::test

// --record: the input of a run, whatever drove it, replays headless into
// the same trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_binary.h"

namespace ls::test {
namespace record_test {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The recorded run's trace, then the replay's.
std::pair<RunResult, RunResult> recordAndReplay(const std::string& dir, const std::string& run,
                                                const std::string& scene = "") {
    RunResult recorded = runGame(run + scene + " --record " + dir + "/rec.txt");
    RunResult replay = runGame("--headless --prefs :memory: --seconds 200" + scene + " --script " +
                               dir + "/rec.txt");
    return {recorded, replay};
}

TEST(Record, AScriptedRoadFromTheMenuReplaysIntoTheSameTrace) {
    std::string dir = tempDir("record");
    // Typing, keys, clicks, the stick: every kind of input the game reads.
    writeFile(dir + "/s.txt",
              "wait 1.5\ntext /Canvas/Menu/Extras/NumberCard/NumberField 42\nkey down return\n"
              "key up return\nwait 0.2\nclick /Canvas/Menu/PlayButton\n"
              "until active /Canvas/StartPanel 10\nwait 0.5\n"
              "click /Canvas/StartPanel/Card/StartButton\njoystick 0 1\nwait 3\n"
              "pointer down 300 400\npointer move 320 420\npointer up 320 420\n"
              "joystick 0 0\nwait 1\nquit\n");
    auto [recorded, replay] = recordAndReplay(
        dir, "--headless --seconds 30 --prefs :memory: --seed 7 --script " + dir + "/s.txt");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    EXPECT_EQ(replay.status, 0) << replay.output;
    ASSERT_GT(firstTime(recorded, "active", "path", "/Canvas/GamePlayPanel"), -1);
    EXPECT_EQ(recorded.trace, replay.trace);
    std::string rec = readAll(dir + "/rec.txt");
    EXPECT_NE(rec.find("\nseed 7\n"), std::string::npos) << "the run's seed is in the script";
    EXPECT_NE(rec.find("typed 42"), std::string::npos);
    EXPECT_EQ(rec.find("--scene"), std::string::npos) << "started from the menu, as the replay";
}

// A bot's run at another frame time, replayed without the bot at the
// default one: the script's frame times rule, and a run that ended on a
// frame limit ends there again.
TEST(Record, ABotRunReplaysFrameForFrame) {
    std::string dir = tempDir("record_bot");
    auto [recorded, replay] = recordAndReplay(
        dir, "--headless --autoplay win --seconds 20 --dt 0.025 --prefs :memory: --seed 3",
        " --scene 1");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    ASSERT_FALSE(recorded.trace.empty());
    EXPECT_EQ(recorded.trace, replay.trace);
    EXPECT_EQ(replay.trace.back()["f"], 800) << "20 s of 0.025 s frames";
}

// A run on a store with progress replays on a store that keeps nothing:
// the recording carries what the store held, and never overwrites a store.
TEST(Record, ARunOnAStoreWithProgressReplaysFromWhatTheStoreHeld) {
    std::string dir = tempDir("record_store");
    std::string store = dir + "/p.db";
    ASSERT_TRUE(makeStore(store, "UPDATE prefs SET value = 1000 WHERE key = 'coin';"));
    writeFile(dir + "/s.txt", "wait 1\nclick /Canvas/Menu/Extras/ShopButton\nwait 0.5\n"
                              "click /Canvas/ShopPanel/RightArrow\nwait 0.6\n"
                              "click /Canvas/ShopPanel/BuyButton\nwait 0.5\nquit\n");
    RunResult recorded = runGame("--headless --seconds 20 --prefs " + store + " --script " + dir +
                                 "/s.txt --record " + dir + "/rec.txt");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    bool bought = false;
    for (auto& p : recorded.kind("prefs"))
        bought |= p["key"] == "coin" && p["value"] == 950;
    ASSERT_TRUE(bought) << "the run bought a character with the stored coins";
    RunResult replay =
        runGame("--headless --prefs :memory: --seconds 200 --script " + dir + "/rec.txt");
    EXPECT_EQ(recorded.trace, replay.trace);
    RunResult onAStore = runGame("--headless --prefs " + store + " --script " + dir + "/rec.txt");
    EXPECT_NE(onAStore.status, 0);
    EXPECT_NE(onAStore.output.find("replay it with --prefs :memory:"), std::string::npos)
        << onAStore.output;
}

// A recording's first line gives the options it was made with: the replay
// takes them from there, and the command line still has the last word.
TEST(Record, AReplayTakesTheOptionsOfItsFirstLine) {
    std::string dir = tempDir("record_options");
    // A key the game does not know is logged: the trace shows the file was read.
    writeFile(dir + "/settings.json", R"({"adsPolicy": "skip", "unknownKey": 1})");
    RunResult recorded =
        runGame("--headless --autoplay win --seconds 15 --prefs :memory: --seed 5 --scene 2 "
                "--settings " +
                dir + "/settings.json --record " + dir + "/rec.txt");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    RunResult replay = runGame("--headless --seconds 200 --script " + dir + "/rec.txt");
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(recorded.trace, replay.trace);
    EXPECT_TRUE(
        replay.hasLog("settings " + dir + "/settings.json: unknown key \"unknownKey\"; ignored"));
    RunResult elsewhere = runGame("--headless --seconds 2 --scene 3 --script " + dir + "/rec.txt");
    EXPECT_EQ(activationsAfter(elsewhere, 3, -1), 1) << "--scene on the command line wins";
    EXPECT_EQ(activationsAfter(elsewhere, 2, -1), 0);
}

// What a recording once lost: a focus change (which pauses the game), a
// stored float past float range (read as infinite) and a key and a value
// holding a line break and a quote. The replay gives the same trace.
TEST(Record, FocusChangesAndOddStoredValuesReplayByteForByte) {
    std::string dir = tempDir("record_odd");
    std::string store = dir + "/p.db";
    // Types as the store keeps them: 1 a float, 2 a string.
    ASSERT_TRUE(makeStore(store, R"(INSERT INTO prefs VALUES ('big', 1, 1e300);
        INSERT INTO prefs VALUES ('a' || char(10) || 'b"c', 2, 'x' || char(10) || 'y');
        INSERT INTO prefs VALUES ('q', 2, '"quoted"');)"));
    writeFile(dir + "/s.txt",
              "wait 1.5\nclick /Canvas/Menu/PlayButton\n"
              "until active /Canvas/StartPanel 10\nwait 0.5\n"
              "click /Canvas/StartPanel/Card/StartButton\nwait 1\nfocus lost\n"
              "wait 1\nfocus gained\nkey down escape\nkey up escape\nwait 1\nquit\n");
    RunResult recorded = runGame("--headless --seconds 30 --prefs " + store + " --script " + dir +
                                 "/s.txt --record " + dir + "/rec.txt");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    ASSERT_GT(countLines(recorded, "pause", "reason", "focus"), 0) << "the focus loss paused";
    RunResult replay =
        runGame("--headless --prefs :memory: --seconds 200 --script " + dir + "/rec.txt");
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(recorded.trace, replay.trace);
    std::string rec = readAll(dir + "/rec.txt");
    EXPECT_NE(rec.find("\npref float big inf\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find("\npref string \"a\\nb\\\"c\" \"x\\ny\"\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find("\nfocus lost\n"), std::string::npos);
}

} // namespace record_test
} // namespace ls::test

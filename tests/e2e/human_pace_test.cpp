#include <gtest/gtest.h>

#include "support/run_binary.h"

// Bots slowed to a person's pace (250 ms to react, five taps a second at
// most) play the challenges tuned to last: each must be won, and take as long
// as the level design means it to.
namespace ls::test {
namespace human_pace_test {

constexpr int kSeeds[] = {1, 2, 3, 4};

RunResult playAtHumanPace(const char* scene, int seed) {
    return runGame(std::string("--headless --autoplay win --bot-pace human --seconds 45 "
                               "--prefs :memory: --scene ") +
                   scene + " --seed " + std::to_string(seed));
}

// When the object at `path` was first hidden, or -1.
double hiddenAt(const RunResult& r, const std::string& path) {
    for (const auto& a : r.kind("active"))
        if (a["path"] == path && a["value"] == false) return a["t"];
    return -1;
}

TEST(HumanPace, TugOfWarIsWonInFifteenToThirtySecondsWithTheEnemyTeamDownToSix) {
    for (int seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunResult r = playAtHumanPace("tugofwar", seed);
        ASSERT_EQ(r.status, 0) << r.output;
        double pulling = firstTime(r, "active", "path", "/Canvas/GaugePanel");
        double won = firstTime(r, "log", "msg", "win");
        ASSERT_GT(pulling, 0);
        ASSERT_GT(won, 0) << "the human pace wins";
        EXPECT_GE(won - pulling, 15);
        EXPECT_LE(won - pulling, 30);
        // The rope's limit lies past the fourth enemy's fall: the win is the
        // enemy team's fourth fall, whatever the player's team lost.
        int falls = 0;
        for (double t : matchTimes(r, "sound", "name", "fall"))
            falls += t <= won;
        EXPECT_GE(falls, 4);
        EXPECT_EQ(countLines(r, "log", "msg", "lose"), 0);
    }
}

TEST(HumanPace, MarblesTakeTwoOrMoreThrowsOnAverageAndAreWon) {
    int thrown = 0;
    for (int seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunResult r = playAtHumanPace("marbles", seed);
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_GT(firstTime(r, "active", "path", "/Canvas/WinPanel"), 0);
        thrown += countLines(r, "analytics", "name", "Marble Game"); // one a marble
    }
    EXPECT_GE(thrown, 2 * static_cast<int>(std::size(kSeeds)));
}

TEST(HumanPace, TheFinalIsWonInTwentyToFortySeconds) {
    for (int seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunResult r = playAtHumanPace("final", seed);
        ASSERT_EQ(r.status, 0) << r.output;
        double running = hiddenAt(r, "/Canvas/StartPanel");
        double won = firstTime(r, "sound", "name", "win");
        ASSERT_GT(running, 0);
        ASSERT_GT(won, 0) << "the human pace wins";
        EXPECT_GE(won - running, 20);
        EXPECT_LE(won - running, 40);
    }
}

TEST(HumanPace, ThePaceNeedsABot) {
    RunResult r = runGame("--headless --frames 1 --prefs :memory: --bot-pace human", false);
    EXPECT_EQ(r.status, 2) << r.output;
    r = runGame("--headless --frames 1 --prefs :memory: --autoplay win --bot-pace slow", false);
    EXPECT_EQ(r.status, 2) << r.output;
}

} // namespace human_pace_test
} // namespace ls::test

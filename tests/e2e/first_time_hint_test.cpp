/*
 * Plays scene 1 twice on one preferences file: the first run clicks the hint and must store its
 * key, and the second must no longer find it.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace first_time_hint_e2e {

TEST(FirstTimeHintsRun, TheHintShowsOnTheFirstPlayOnly) {
    std::string dir = tempDir("hint_once");
    std::string args = "--headless --scene 1 --seconds 5 --prefs " + dir + "/prefs.sqlite3";
    writeFile(dir + "/s.txt", "wait 0.2\nclick /Canvas/StartPanel/Card/FirstTimeHint\nquit\n");
    RunResult first = runGame(args + " --script " + dir + "/s.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    bool stored = false;
    for (auto& p : first.kind("prefs"))
        stored = stored || p["key"] == "hint.redlight";
    EXPECT_TRUE(stored);
    RunResult second = runGame(args + " --script " + dir + "/s.txt");
    // The same script now fails at its click, so a non-zero status is the expected result here;
    // the message ties it to the missing hint.
    EXPECT_EQ(second.status, 4) << "no hint the second time: " << second.output;
    EXPECT_NE(second.output.find("no object at /Canvas/StartPanel/Card/FirstTimeHint"),
              std::string::npos);
}

} // namespace first_time_hint_e2e
} // namespace ls::test

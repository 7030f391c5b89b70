/*
 * Drives the menu by script and reads back from the trace what it stored and loaded. One test
 * follows the way from a fresh install to the first challenge, the other checks which typed
 * characters reach the stored number.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace {

// The road from a fresh install to the first challenge: the menu writes the
// first-run keys, raises the level counter, stores the typed number, shows
// the loading overlay and loads build index 1.
TEST(MenuRoad, TypedNumberAndPlayLoadTheFirstChallenge) {
    std::string dir = tempDir("menu");
    RunResult r = runGame("--headless --seconds 20 --prefs " + dir + "/prefs.sqlite3 --script " +
                          std::string(LS_SOURCE_DIR) + "/tests/e2e/scripts/menu_play.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    bool menuEnabled = false;
    for (auto& a : r.kind("analytics"))
        if (a["name"] == "menuEnabled") menuEnabled = true;
    EXPECT_TRUE(menuEnabled);
    // All level writes are kept, since their order is checked, while for the number the last write
    // wins.
    std::vector<int> levels;
    std::string number;
    for (auto& p : r.kind("prefs")) {
        if (p["key"] == "level") levels.push_back(p["value"]);
        if (p["key"] == "cNumber") number = p["value"];
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1})) << "first run writes 0, the menu raises it to 1";
    EXPECT_EQ(number, "123");
    // The -1 marks an event that never came: a missing overlay fails the check against 0, and a
    // missing load then falls below overlayAt.
    double overlayAt = -1, loadedAt = -1;
    for (auto& a : r.kind("active"))
        if (a["path"] == "/Canvas/loading/Spinner" && a["value"] == true) overlayAt = a["t"];
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["index"] == 1) loadedAt = s["t"];
    EXPECT_GT(overlayAt, 0);
    EXPECT_GE(loadedAt, overlayAt) << "the overlay shows before the challenge loads";
}

TEST(MenuRoad, LettersAndLongNumbersAreNotStored) {
    std::string dir = tempDir("menu");
    // Of "4a5b6789" the letters are dropped and the digits stop after three, which leaves "456".
    writeFile(dir + "/s.txt", "wait 1.5\ntext /Canvas/Menu/Extras/NumberCard/NumberField "
                              "4a5b6789\nkey down return\nkey up return\nwait 0.5\nquit\n");
    RunResult r = runGame("--headless --seconds 10 --prefs :memory: --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // A start value that cannot be typed tells "nothing was stored" from a stored empty number.
    std::string number = "<none>";
    for (auto& p : r.kind("prefs"))
        if (p["key"] == "cNumber") number = p["value"];
    EXPECT_EQ(number, "456");
}

} // namespace
} // namespace ls::test

/*
 * Switches sound effects and music off in one run, then checks in a second run on the same store
 * that both are still off after a progress reset and that a rewarded video plays muted. The order
 * is essential: the first run writes what the second one reads, and the reset has to happen before
 * the settings are looked at.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace settings_e2e {

// Gives the first drawn text for the path, as dumped JSON. With no such record it is empty, so a
// search for a label in it finds nothing and the check fails.
std::string drawnText(const RunResult& r, const std::string& path) {
    for (auto& d : r.kind("drawn"))
        if (d["path"] == path) return d["text"].dump();
    return "";
}

TEST(SettingsRun, KeptAcrossRunsAndAProgressResetAndHonouredByAds) {
    std::string dir = tempDir("settings");
    std::string prefs = dir + "/prefs.sqlite3";
    writeFile(dir + "/settings.json", R"({"debugKeys": true, "adDelay": 0.1})");
    writeFile(dir + "/first.txt", "wait 1.5\nclick /Canvas/SettingsButton\nwait 0.2\n"
                                  "click /Canvas/SettingsPanel/Card/Effects\nwait 0.2\n"
                                  "click /Canvas/SettingsPanel/Card/Music\nwait 0.2\n"
                                  "click /Canvas/SettingsPanel/Card/DoneButton\nwait 0.2\nquit\n");
    // Shared by both runs: the same preferences file carries the settings over, and the same
    // settings file applies to each.
    std::string common =
        "--headless --seconds 30 --settings " + dir + "/settings.json --prefs " + prefs;
    RunResult first = runGame(common + " --script " + dir + "/first.txt");
    ASSERT_EQ(first.status, 0) << first.output;

    // The next run resets progress (debug key A reloads the menu), then looks.
    writeFile(dir + "/second.txt",
              "wait 1.5\nkey down a\nkey up a\nwait 1.5\nclick /Canvas/SettingsButton\nwait 0.2\n"
              "drawn /Canvas/SettingsPanel/Card/Effects\ndrawn /Canvas/SettingsPanel/Card/Music\n"
              "wait 0.1\nclick /Canvas/SettingsPanel/Card/DoneButton\nwait 0.2\n"
              "click /Canvas/Menu/Extras/VideoButton\nwait 2\nquit\n");
    RunResult second = runGame(common + " --script " + dir + "/second.txt");
    ASSERT_EQ(second.status, 0) << second.output;
    bool reset = false;
    for (auto& p : second.kind("prefs"))
        if (p["key"] == "firsttime" && p["op"] == "delete") reset = true;
    // Asserted first, because without a reset the OFF labels below would only show that settings
    // outlast a restart.
    ASSERT_TRUE(reset) << "the progress reset ran";
    EXPECT_NE(drawnText(second, "/Canvas/SettingsPanel/Card/Effects").find("Sound effects: OFF"),
              std::string::npos);
    EXPECT_NE(drawnText(second, "/Canvas/SettingsPanel/Card/Music").find("Music: OFF"),
              std::string::npos);
    bool mutedAd = false;
    for (auto& a : second.kind("ads"))
        if (a["op"] == "overlay.sound") mutedAd = a["detail"] == "muted";
    EXPECT_TRUE(mutedAd) << "the rewarded video plays muted";
}

} // namespace settings_e2e
} // namespace ls::test

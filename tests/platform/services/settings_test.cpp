/*
 * Checks how loadSettings combines defaults, a JSON file and command line values, and what it
 * reports when the file is bad. The tests write a small file, load it inside a TestWorld and read
 * the errors back from that world's trace. A bad key costs only itself: it is reported and keeps
 * its default while the others are read. Log and environment changes are global, so each test puts
 * them back.
 */
#include "platform/services/settings.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace {
using namespace ls;

// Collects the messages of the error records in the world's trace. Quiet logging does not keep
// them out, so the tests can silence the log and still count errors.
std::vector<std::string> errorLines(test::TestWorld& tw) {
    std::vector<std::string> out;
    for (auto& r : tw.traced("log"))
        if (r["level"] == "error") out.push_back(r["msg"]);
    return out;
}

struct BadFile {
    const char* name;
    const char* text;
    const char* namedKey; // "" when the whole file is refused
};

class SettingsBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SettingsBadFile, GivesOneErrorLineNamingFileAndKeyAndTheDefault) {
    const auto& c = GetParam();
    test::TempAssets dir({});
    std::string path = dir.write("settings.json", c.text);
    test::TestWorld tw;
    Log::setQuiet(true);
    // Drops what start-up may have logged, so that the count below covers loadSettings alone.
    tw.engine().context().trace.clearRecords();
    SettingsSources o;
    o.settingsPath = path;
    Settings s = loadSettings(o);
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // would keep later tests quiet.
    Log::setQuiet(false);
    auto errors = errorLines(tw);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    // When a single key is at fault, the message has to carry it in double quotes, as in "mute".
    if (*c.namedKey) {
        EXPECT_NE(errors[0].find(std::string("\"") + c.namedKey + "\""), std::string::npos)
            << errors[0];
    }
    // Compared with a default-constructed object instead of literals, so changing a default needs
    // no change here.
    Settings defaults;
    EXPECT_EQ(s.isPlayStore, defaults.isPlayStore);
    EXPECT_EQ(s.adsPolicy, defaults.adsPolicy);
    EXPECT_EQ(s.masterVolume, defaults.masterVolume);
    EXPECT_EQ(s.mute, defaults.mute);
    EXPECT_EQ(s.bannerId, defaults.bannerId);
    EXPECT_EQ(s.adDelay, defaults.adDelay);
}

// The first three files cannot be read as an object at all. The others are valid JSON with one key
// of the wrong kind, out of range or unknown.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFile,
    ::testing::Values(BadFile{"syntax", "{\"isPlayStore\": tru", ""},
                      BadFile{"not an object", "[1, 2]", ""}, BadFile{"empty", "", ""},
                      BadFile{"bool as string", "{\"isPlayStore\": \"yes\"}", "isPlayStore"},
                      BadFile{"volume too loud", "{\"masterVolume\": 3}", "masterVolume"},
                      BadFile{"volume as text", "{\"masterVolume\": \"max\"}", "masterVolume"},
                      BadFile{"unknown policy", "{\"adsPolicy\": \"sometimes\"}", "adsPolicy"},
                      BadFile{"mute as number", "{\"mute\": 1}", "mute"},
                      BadFile{"empty identifier", "{\"bannerId\": \"\"}", "bannerId"},
                      BadFile{"negative delay", "{\"adDelay\": -1}", "adDelay"},
                      BadFile{"unknown key", "{\"colour\": 1}", "colour"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "not an object" becomes
        // "not_an_object".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Settings, ABadKeyLeavesTheGoodOnesRead) {
    test::TempAssets dir({});
    // The bad key stands between two good ones, so reading has to carry on past it.
    std::string path =
        dir.write("s.json", R"({"isPlayStore": false, "mute": "loud", "bannerId": "unit-7"})");
    test::TestWorld tw;
    Log::setQuiet(true);
    SettingsSources o;
    o.settingsPath = path;
    Settings s = loadSettings(o);
    Log::setQuiet(false);
    EXPECT_FALSE(s.isPlayStore);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.bannerId, "unit-7");
}

TEST(Settings, EveryKeyIsReadAndTheCommandLineWins) {
    test::TempAssets dir({});
    std::string path = dir.write("s.json", R"({
        "isPlayStore": false, "adsGameId": "g1", "mobileAdsGameId": "g2",
        "rewardedGameId": "g3", "bannerId": "b", "interstitialId": "i",
        "rewardedVideoUnitId": "r", "adsPolicy": "skip", "adDelay": 1.5,
        "masterVolume": 0.25, "mute": false, "debugKeys": true})");
    test::TestWorld tw;
    tw.engine().context().trace.clearRecords();
    SettingsSources o;
    o.settingsPath = path;
    Settings s = loadSettings(o);
    // No error for a file that uses all these keys means each of them is known and its value
    // accepted.
    EXPECT_TRUE(errorLines(tw).empty());
    EXPECT_FALSE(s.isPlayStore);
    EXPECT_EQ(s.adsGameId, "g1");
    EXPECT_EQ(s.mobileAdsGameId, "g2");
    EXPECT_EQ(s.rewardedGameId, "g3");
    EXPECT_EQ(s.bannerId, "b");
    EXPECT_EQ(s.interstitialId, "i");
    EXPECT_EQ(s.rewardedVideoUnitId, "r");
    EXPECT_EQ(s.adsPolicy, AdPolicy::Skip);
    EXPECT_FLOAT_EQ(s.adDelay, 1.5f);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.25f);
    EXPECT_TRUE(s.debugKeys);

    // The file still says "skip" and false for these two, so the new results can only come from
    // the options.
    o.adsPolicy = "unfilled";
    o.mute = true;
    s = loadSettings(o);
    EXPECT_EQ(s.adsPolicy, AdPolicy::Unfilled);
    EXPECT_TRUE(s.mute);
}

TEST(Settings, MissingFiles) {
    test::TempAssets dir({});
    test::TestWorld tw;
    tw.engine().context().trace.clearRecords();
    // No file at the default place is a first run: quiet defaults.
    std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    // Points the default place at an empty directory, so the settings of whoever runs the tests
    // cannot get in.
    setenv("XDG_CONFIG_HOME", dir.root.c_str(), 1);
    Settings s = loadSettings(SettingsSources{});
    EXPECT_TRUE(errorLines(tw).empty());
    EXPECT_TRUE(s.isPlayStore);
    // A file there is read.
    std::filesystem::create_directories(dir.root + "/laststanding");
    // With no path given, the file is looked for at laststanding/settings.json under
    // XDG_CONFIG_HOME.
    dir.write("laststanding/settings.json", R"({"isPlayStore": false})");
    EXPECT_FALSE(loadSettings(SettingsSources{}).isPlayStore);
    // An empty value is treated like an unset one, and the variable is removed in both cases.
    if (saved.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    // A file named on the command line that is not there is an error.
    Log::setQuiet(true);
    SettingsSources o;
    o.settingsPath = dir.root + "/nowhere.json";
    s = loadSettings(o);
    Log::setQuiet(false);
    // The trace was last cleared at the top of the test, so this one error is also the total for
    // all the loads.
    EXPECT_EQ(errorLines(tw).size(), 1u);
    EXPECT_TRUE(s.isPlayStore);
}

} // namespace

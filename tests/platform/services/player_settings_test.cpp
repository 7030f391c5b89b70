/*
 * Checks how the player's settings are read from the preference store, applied to the running game
 * and kept between runs. Each test has a TestWorld alive while it goes through the static entry
 * points, since those act on the running engine. A change goes in through Player::change and is
 * then looked for in the audio levels, the frame pacing and the ad overlay.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/player_settings.h"
#include "platform/services/service_hub.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace ls::test {
namespace player_settings_test {

TEST(PlayerSettings, StoredValuesOfTheWrongKindOrRangeReadAsDefaults) {
    struct Case {
        const char* what;
        // A function rather than a value, because the table is built before there is a world whose
        // store could be written.
        std::function<void()> store;
        PlayerSettings expected;
    };
    PlayerSettings defaults;
    PlayerSettings quiet = defaults;
    quiet.effects = false;
    quiet.volume = 0.25f;
    // Only the last row stores good values. Without it, a loader that ignored the store would
    // pass.
    const Case cases[] = {
        {"nothing stored", [] {}, defaults},
        {"a switch of 2", [] { Prefs::setInt(PlayerSettings::kEffectsKey, 2); }, defaults},
        {"a switch stored as text", [] { Prefs::setString(PlayerSettings::kMusicKey, "off"); },
         defaults},
        {"a volume above 1", [] { Prefs::setFloat(PlayerSettings::kVolumeKey, 1.5f); }, defaults},
        {"a volume below 0", [] { Prefs::setFloat(PlayerSettings::kVolumeKey, -0.1f); }, defaults},
        {"good values",
         [] {
             Prefs::setInt(PlayerSettings::kEffectsKey, 0);
             Prefs::setFloat(PlayerSettings::kVolumeKey, 0.25f);
         },
         quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so that nothing stored by one row is read by the next.
        TestWorld tw;
        c.store();
        EXPECT_EQ(PlayerSettings::load(), c.expected);
    }
}

TEST(PlayerSettings, AChangeIsHonouredAtOnceBySoundPacingAndAds) {
    TestWorld tw;
    Time::setTargetFrameRate(60);
    PlayerSettings s;
    s.effects = false;
    s.volume = 0.5f;
    s.batterySaver = true;
    Player::change(s);
    const auto& levels = AudioSystem::instance()->levels();
    EXPECT_FALSE(levels.effects);
    EXPECT_TRUE(levels.music);
    EXPECT_FLOAT_EQ(levels.volume, 0.5f);
    EXPECT_EQ(Time::pacedFrameRate(), 30) << "the saver caps a level's 60";
    EXPECT_FLOAT_EQ(Services::overlay().appVolume(), 0.5f) << "music still sounds";

    // Effects are already off, so nothing is left to hear although the volume is still 0.5.
    s.music = false;
    Player::change(s);
    EXPECT_TRUE(Services::overlay().muted()) << "a silent game plays silent ads";
    s.batterySaver = false;
    Player::change(s);
    EXPECT_EQ(Time::pacedFrameRate(), 60);
    // With the saver off, -1 passes through unchanged.
    Time::setTargetFrameRate(-1);
    EXPECT_EQ(Time::pacedFrameRate(), -1);
}

TEST(PlayerSettings, KeptAcrossRunsOfTheStore) {
    std::string path = tempDir("player_settings") + "/prefs.sqlite3";
    PlayerSettings s;
    s.music = false;
    s.volume = 0.7f;
    {
        TestWorld tw([&](EngineOptions& o) { o.prefsPath = path; });
        Player::change(s);
    }
    // The first world is gone by now, so these values can only come from the file.
    TestWorld tw([&](EngineOptions& o) { o.prefsPath = path; });
    EXPECT_EQ(Player::settings(), s);
    EXPECT_FALSE(AudioSystem::instance()->levels().music) << "honoured from the start";
}

} // namespace player_settings_test
} // namespace ls::test

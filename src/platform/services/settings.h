// Settings of a build and of the player: the store-build flag, the ad
// service identifiers, how the simulated services answer, and sound levels.
//
// Read from --settings, else $XDG_CONFIG_HOME/laststanding/settings.json
// (~/.config when unset), else the defaults below. A malformed file, an
// unknown key or a value of the wrong type gets one error line naming the
// file and the key, and that key keeps its default.
//
//   {"isPlayStore": true, "adsGameId": "...", "adsPolicy": "finish",
//    "adDelay": 0.5, "masterVolume": 0.8, "mute": false}
#pragma once

#include <string>

#include "platform/services/ad_policy.h"

namespace ls {

struct Settings {
    bool isPlayStore = true; // store build: mobile-ads network and review prompt
    // Game identifiers of the rewarded-video service, one per caller.
    std::string adsGameId = "sim-game-primary";
    std::string mobileAdsGameId = "sim-game-secondary";
    std::string rewardedGameId = "sim-game-rewarded";
    // Ad unit identifiers of the mobile-ads network.
    std::string bannerId = "sim-unit-banner";
    std::string interstitialId = "sim-unit-interstitial";
    std::string rewardedVideoUnitId = "sim-unit-rewarded";
    AdPolicy adsPolicy = AdPolicy::Finish;
    float adDelay = 0.5f;   // seconds before a simulated service answers
    float masterVolume = 1; // 0…1
    bool mute = false;
    bool debugKeys = false;      // development keyboard shortcuts
    float reviewPeriodDays = 30; // the store shows at most one review prompt in this period
};

// Reads `path` over `out`. False when the file cannot be read or parsed
// (`out` is then untouched); bad keys are reported and skipped.
bool loadSettingsFile(const std::string& path, Settings& out);
// The file a run reads when --settings is not given.
std::string defaultSettingsPath();
// Where a run's settings come from: the file ("": the default one), then
// --ads and --mute on top.
struct SettingsSources {
    std::string settingsPath;
    std::string adsPolicy;
    bool mute = false;
};
Settings loadSettings(const SettingsSources& options);

} // namespace ls

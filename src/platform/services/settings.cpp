/*
 * Builds the run's settings in layers: built-in defaults, then a JSON file, then the command-line
 * options, each overriding the one before. A table pairs every accepted key with a reader that
 * checks the value and stores it in its field. A bad or unknown key is logged and costs only
 * itself, while a file that cannot be read or is not an object leaves all the defaults in place.
 */
#include "platform/services/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"

namespace ls {
namespace {

using Json = nlohmann::json;

// One key of the file: its reader returns "" or what is wrong with the value.
struct Key {
    const char* name;
    std::function<std::string(const Json&, Settings&)> read;
};

std::string readBool(const Json& j, bool& out) {
    if (!j.is_boolean()) return std::string("expected true or false, got ") + j.type_name();
    out = j.get<bool>();
    return {};
}

std::string readString(const Json& j, std::string& out) {
    if (!j.is_string()) return std::string("expected a string, got ") + j.type_name();
    if (j.get<std::string>().empty()) return "expected a non-empty string";
    out = j.get<std::string>();
    return {};
}

// Both bounds are accepted, and `out` is written only after the checks. An adDelay of 75 returns
// "expected a number from 0 to 60" and the field keeps its earlier value.
std::string readNumber(const Json& j, float& out, float lo, float hi) {
    if (!j.is_number()) return std::string("expected a number, got ") + j.type_name();
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "expected a number from %g to %g", lo, hi);
        return range;
    }
    out = static_cast<float>(v);
    return {};
}

const std::vector<Key>& keys() {
    static const std::vector<Key> k = {
        {"isPlayStore", [](const Json& j, Settings& s) { return readBool(j, s.isPlayStore); }},
        {"adsGameId", [](const Json& j, Settings& s) { return readString(j, s.adsGameId); }},
        {"mobileAdsGameId",
         [](const Json& j, Settings& s) { return readString(j, s.mobileAdsGameId); }},
        {"rewardedGameId",
         [](const Json& j, Settings& s) { return readString(j, s.rewardedGameId); }},
        {"bannerId", [](const Json& j, Settings& s) { return readString(j, s.bannerId); }},
        {"interstitialId",
         [](const Json& j, Settings& s) { return readString(j, s.interstitialId); }},
        {"rewardedVideoUnitId",
         [](const Json& j, Settings& s) { return readString(j, s.rewardedVideoUnitId); }},
        {"adsPolicy",
         [](const Json& j, Settings& s) -> std::string {
             // The type test must come first, because get<std::string>() throws on a value that is
             // not a string.
             if (j.is_string() && parseAdPolicy(j.get<std::string>(), s.adsPolicy)) return {};
             return "expected one of \"finish\", \"skip\", \"fail\", \"unfilled\", \"silent\"";
         }},
        {"adDelay", [](const Json& j, Settings& s) { return readNumber(j, s.adDelay, 0, 60); }},
        {"masterVolume",
         [](const Json& j, Settings& s) { return readNumber(j, s.masterVolume, 0, 1); }},
        {"mute", [](const Json& j, Settings& s) { return readBool(j, s.mute); }},
        {"debugKeys", [](const Json& j, Settings& s) { return readBool(j, s.debugKeys); }},
        {"reviewPeriodDays",
         [](const Json& j, Settings& s) { return readNumber(j, s.reviewPeriodDays, 0, 3650); }},
    };
    return k;
}

} // namespace

// True means the document was an object, even if some of its keys were rejected. On false, `out`
// has not been touched.
bool loadSettingsFile(const std::string& path, Settings& out) {
    Json doc;
    std::string error;
    if (!readJsonFile(path, doc, error)) {
        Log::error("settings " + error + "; using the default settings");
        return false;
    }
    if (!doc.is_object()) {
        Log::error("settings " + path + ": expected a JSON object; using the default settings");
        return false;
    }
    for (auto& [name, value] : doc.items()) {
        const Key* key = nullptr;
        for (auto& k : keys())
            if (name == k.name) key = &k;
        if (!key) {
            Log::error("settings " + path + ": unknown key \"" + name + "\"; ignored");
            continue;
        }
        std::string why = key->read(value, out);
        if (!why.empty())
            Log::error("settings " + path + ": key \"" + name + "\": " + why +
                       "; using the default");
    }
    return true;
}

std::string defaultSettingsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_CONFIG_HOME counts as unset. With HOME unset too, the base becomes "./.config",
    // relative to the working directory.
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.config";
    return base + "/laststanding/settings.json";
}

Settings loadSettings(const SettingsSources& options) {
    Settings s;
    // A path given by the caller is loaded without an existence check, so a failure to read it is
    // logged. The default file is not tried in its place.
    if (!options.settingsPath.empty()) {
        Settings read = s;
        if (loadSettingsFile(options.settingsPath, read)) s = read;
    } else {
        std::string path = defaultSettingsPath();
        // With an error code, exists() returns false instead of throwing, so a path that cannot be
        // examined is handled like a missing file.
        std::error_code ec;
        // No file yet is the usual first run, not an error.
        if (std::filesystem::exists(path, ec)) {
            Settings read = s;
            if (loadSettingsFile(path, read)) s = read;
        }
    }
    // Runs after the file so that the option wins; an empty string means no policy was given.
    if (!options.adsPolicy.empty() && !parseAdPolicy(options.adsPolicy, s.adsPolicy))
        Log::error("--ads " + options.adsPolicy + ": not a policy; using " +
                   adPolicyName(s.adsPolicy));
    // The option can only turn mute on: when it is false, a "mute": true from the file stays.
    if (options.mute) s.mute = true;
    return s;
}

} // namespace ls

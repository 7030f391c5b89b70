#include "platform/services/player_settings.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_hub.h"

namespace ls {
namespace player_settings {

PlayerSettings& current() {
    static PlayerSettings s;
    return s;
}

// A switch stored as 0 or 1; anything else (or a float or string under the
// key, which reads as the default) keeps `def`.
bool readSwitch(const char* key, bool def) {
    int v = Prefs::getInt(key, def ? 1 : 0);
    return v == 0 || v == 1 ? v == 1 : def;
}

} // namespace player_settings

PlayerSettings PlayerSettings::load() {
    using namespace player_settings;
    PlayerSettings s;
    if (!hasContext() || !context().prefs) return s;
    s.effects = readSwitch(kEffectsKey, s.effects);
    s.music = readSwitch(kMusicKey, s.music);
    s.batterySaver = readSwitch(kBatterySaverKey, s.batterySaver);
    float v = Prefs::getFloat(kVolumeKey, s.volume);
    if (std::isfinite(v) && v >= 0 && v <= 1) s.volume = v;
    return s;
}

void PlayerSettings::save() const {
    Prefs::Group group;
    Prefs::setInt(kEffectsKey, effects ? 1 : 0);
    Prefs::setInt(kMusicKey, music ? 1 : 0);
    Prefs::setFloat(kVolumeKey, volume);
    Prefs::setInt(kBatterySaverKey, batterySaver ? 1 : 0);
}

float PlayerSettings::adVolume() const {
    return effects || music ? volume : 0.0f;
}

void PlayerSettings::apply() const {
    if (auto* audio = AudioSystem::instance()) audio->setLevels({effects, music, volume});
    if (hasContext()) Time::state().frameRateCap = batterySaver ? kSaverFrameRate : 0;
    Services::overlay().setAppVolume(adVolume());
}

namespace Player {
const PlayerSettings& settings() {
    return player_settings::current();
}
void change(const PlayerSettings& s) {
    PlayerSettings clean = s;
    if (!std::isfinite(clean.volume)) clean.volume = 1;
    clean.volume = std::fmin(1.0f, std::fmax(0.0f, clean.volume));
    player_settings::current() = clean;
    clean.save();
    clean.apply();
}
} // namespace Player

// Reads the stored settings as the run starts, after the audio and services
// modules exist, and honours them from the first frame.
class PlayerSettingsModule final : public Module {
public:
    PlayerSettingsModule() {
        player_settings::current() = PlayerSettings::load();
        player_settings::current().apply();
    }
    void run(FramePhase) override {}
    unsigned phases() const override { return 0; }
};

std::unique_ptr<Module> makePlayerSettingsModule() {
    return std::make_unique<PlayerSettingsModule>();
}

} // namespace ls

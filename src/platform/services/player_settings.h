// PlayerSettings: what the player sets on the menu's settings panel: sound
// effects and music on or off, the volume, and a battery saver that paces
// frames at 30 a second instead of 60. Kept in the preference store under
// keys of the engine's own ("settings.*"), which no progress reset writes,
// read when a run starts and honoured at once when changed: by the game's
// sound, by the frame pacing and by the simulated ads' sound.
//
// A stored value of the wrong type or out of range reads as its default.
#pragma once

#include <memory>

#include "platform/core/module.h"

namespace ls {

struct PlayerSettings {
    static constexpr int kSaverFrameRate = 30;
    static constexpr const char* kEffectsKey = "settings.effects";
    static constexpr const char* kMusicKey = "settings.music";
    static constexpr const char* kVolumeKey = "settings.volume";
    static constexpr const char* kBatterySaverKey = "settings.batterySaver";

    bool effects = true;
    bool music = true;
    float volume = 1; // 0…1, over effects and music
    bool batterySaver = false;

    // From the running preference store.
    static PlayerSettings load();
    // Writes all four keys together.
    void save() const;
    // Honours them in the running engine (sound, frame pacing, ads).
    void apply() const;
    // The volume the ads play at: 0 when the game is silent.
    float adVolume() const;

    bool operator==(const PlayerSettings&) const = default;
};

namespace Player {
// The settings in force (loaded when the run started).
const PlayerSettings& settings();
// Stores, applies and keeps them.
void change(const PlayerSettings& s);
} // namespace Player

// Loads and honours the stored settings as the run starts.
std::unique_ptr<Module> makePlayerSettingsModule();

} // namespace ls

/*
 * Shows the stored player settings and writes the player's changes back. Each switch copies the
 * current settings, flips one field and hands the copy to change, which stores it and redraws the
 * whole panel through refresh. The slider takes the same path through VolumeChanged. The panel
 * keeps no copy of the settings itself, so labels, colours and slider are read afresh from
 * Player::settings each time.
 */
#include "core/SettingsPanel.h"

#include <cmath>

#include "core/SoundManager.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(SettingsPanel)

void SettingsPanel::reflect(Reflector<SettingsPanel>& r) {
    r.field("effectsLabel", &SettingsPanel::effectsLabel);
    r.field("musicLabel", &SettingsPanel::musicLabel);
    r.field("batteryLabel", &SettingsPanel::batteryLabel);
    r.field("volumeLabel", &SettingsPanel::volumeLabel);
    r.field("effectsFace", &SettingsPanel::effectsFace);
    r.field("musicFace", &SettingsPanel::musicFace);
    r.field("batteryFace", &SettingsPanel::batteryFace);
    r.field("volumeSlider", &SettingsPanel::volumeSlider);
    r.field("onColor", &SettingsPanel::onColor);
    r.field("offColor", &SettingsPanel::offColor);
    // The three faces and the volume label's neighbours differ here: no face is required, and
    // refresh skips a face that is unset.
    r.requireSet("effectsLabel", &SettingsPanel::effectsLabel);
    r.requireSet("musicLabel", &SettingsPanel::musicLabel);
    r.requireSet("batteryLabel", &SettingsPanel::batteryLabel);
    r.requireSet("volumeSlider", &SettingsPanel::volumeSlider);
    r.method("Open", &SettingsPanel::Open);
    r.method("Close", &SettingsPanel::Close);
    r.method("ToggleEffects", &SettingsPanel::ToggleEffects);
    r.method("ToggleMusic", &SettingsPanel::ToggleMusic);
    r.method("ToggleBatterySaver", &SettingsPanel::ToggleBatterySaver);
    r.method("VolumeChanged", &SettingsPanel::VolumeChanged);
}

std::string SettingsPanel::switchText(const char* name, bool on) {
    return std::string(name) + (on ? ": ON" : ": OFF");
}

std::string SettingsPanel::volumeText(float volume) {
    // Rounds to the nearest whole percent instead of cutting off: 0.456 reads "Volume 46%".
    return "Volume " + std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

void SettingsPanel::awake() {
    refresh();
}

void SettingsPanel::Open() {
    SoundManager::play("click");
    gameObject().setActive(true);
    refresh();
}

void SettingsPanel::Close() {
    SoundManager::play("click");
    gameObject().setActive(false);
}

void SettingsPanel::change(const PlayerSettings& s) {
    // Stored before the redraw, because refresh reads Player::settings again and would otherwise
    // show the old state.
    Player::change(s);
    refresh();
}

void SettingsPanel::ToggleEffects() {
    PlayerSettings s = Player::settings();
    s.effects = !s.effects;
    change(s);
    SoundManager::play("click"); // heard only when effects came back on
}

void SettingsPanel::ToggleMusic() {
    PlayerSettings s = Player::settings();
    s.music = !s.music;
    change(s);
    SoundManager::play("click");
}

void SettingsPanel::ToggleBatterySaver() {
    PlayerSettings s = Player::settings();
    s.batterySaver = !s.batterySaver;
    change(s);
    SoundManager::play("click");
}

void SettingsPanel::VolumeChanged() {
    if (!volumeSlider) return;
    PlayerSettings s = Player::settings();
    float v = volumeSlider->normalizedValue();
    // A difference under 0.0001 counts as no change and stores nothing; a move from 0.50 to 0.51
    // differs by 0.01 and goes through.
    if (std::fabs(v - s.volume) < 1e-4f) return; // the panel's own refresh
    s.volume = v;
    change(s);
}

void SettingsPanel::refresh() {
    const PlayerSettings& s = Player::settings();
    auto show = [&](const Ref<Text>& label, const Ref<Image>& face, const char* name, bool on) {
        if (label) label->text = switchText(name, on);
        if (face) face->color = on ? onColor : offColor;
    };
    show(effectsLabel, effectsFace, "Sound effects", s.effects);
    show(musicLabel, musicFace, "Music", s.music);
    show(batteryLabel, batteryFace, "Battery saver", s.batterySaver);
    // Set without notifying, so that showing the stored volume isn't taken for a move by the
    // player. The raw value set here matches the normalized one VolumeChanged reads when the
    // slider runs from 0 to 1.
    if (volumeSlider) volumeSlider->setValueWithoutNotify(s.volume);
    if (volumeLabel) volumeLabel->text = volumeText(s.volume);
}

} // namespace game

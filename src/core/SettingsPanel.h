// The menu's settings panel: switches for sound effects, music and the
// battery saver, and a volume slider. Each switch's label says its state in
// words ("ON" / "OFF") as well as by its colour. Every change is stored and
// honoured at once through the engine's player settings.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/services/player_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class SettingsPanel : public ls::Behaviour {
    LS_COMPONENT(SettingsPanel)
public:
    ls::Ref<ls::Text> effectsLabel, musicLabel, batteryLabel, volumeLabel;
    ls::Ref<ls::Image> effectsFace, musicFace, batteryFace;
    ls::Ref<ls::Slider> volumeSlider;
    ls::Color onColor{0.13f, 0.72f, 0.44f, 1};
    ls::Color offColor{0.35f, 0.38f, 0.48f, 1};
    static void reflect(ls::Reflector<SettingsPanel>& r);

    void awake() override;

    void Open();
    void Close();
    void ToggleEffects();
    void ToggleMusic();
    void ToggleBatterySaver();
    void VolumeChanged();

    // What a switch's label reads.
    static std::string switchText(const char* name, bool on);
    static std::string volumeText(float volume);

private:
    void change(const ls::PlayerSettings& s);
    void refresh();
};

} // namespace game

// AudioSystem: the audio module. Owns the device (opened unless the run is
// headless or muted), advances every enabled AudioSource on the game clock
// at FramePhase::Animate, and applies the listener's volume.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/module.h"
#include "platform/core/object.h"

namespace ls {

class AudioSource;

class AudioSystem final : public Module {
public:
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;

    static AudioSystem* instance();

    void run(FramePhase phase) override;
    unsigned phases() const override { return phaseBit(FramePhase::Animate); }
    void advance(float dt);

    // Opens the device now (tests open it in a headless run); false with
    // `error` when none can be opened.
    bool openDevice(std::string& error);
    void closeDevice() { device_.close(); }
    AudioDevice& device() { return device_; }

    void add(AudioSource& s);
    void remove(AudioSource& s);

    // Game sound holds while any reason is set (the player's pause, a
    // full-screen ad): every voice stops where it is, keeps its place and
    // plays on from there when the last reason clears. Voices started while
    // held wait too.
    enum HoldReason : unsigned { HoldPause = 1, HoldAd = 2 };
    void hold(HoldReason reason, bool on);
    bool held() const { return holds_ != 0; }
    // On the running audio system; ignored when none runs.
    static void holdAll(HoldReason reason, bool on);

    // The player's sound settings: effects and music on or off, and the
    // volume (0…1) over both.
    struct Levels {
        bool effects = true;
        bool music = true;
        float volume = 1;
    };
    void setLevels(const Levels& l) { levels_ = l; }
    const Levels& levels() const { return levels_; }

private:
    AudioDevice device_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioSource>> walking_; // the copy advance() walks
    unsigned holds_ = 0;
    Levels levels_;
};

} // namespace ls

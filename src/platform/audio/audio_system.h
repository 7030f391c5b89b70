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

private:
    AudioDevice device_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioSource>> walking_; // the copy advance() walks
};

} // namespace ls

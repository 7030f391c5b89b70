// AudioDevice: the one place that talks to OpenAL Soft. Voices are AL
// sources; clips become AL buffers on first use. Closed, every call does
// nothing, which is how headless and muted runs stay silent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>

namespace ls {

class AudioClip;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device (OpenAL Soft reads $ALSOFT_CONF for drivers).
    bool open(std::string& error);
    // The same on a thread of its own: probing the drivers takes tens of
    // milliseconds a start need not wait for. The first call that needs the
    // device waits for the opening; `failed` then hears why it failed.
    void openInBackground(std::function<void(const std::string&)> failed);
    void close();
    bool isOpen() const;

    // A playing voice of `clip`, or 0 when closed or the clip is silent.
    unsigned play(const AudioClip& clip, float gain, float pitch, bool loop);
    void update(unsigned voice, float gain, float pitch);
    // Back to the clip's start, playing.
    void rewind(unsigned voice);
    void stop(unsigned voice); // and frees it
    // Holds a voice where it is; resume plays on from there.
    void pause(unsigned voice);
    void resume(unsigned voice);
    bool sounding(unsigned voice) const;
    void setMasterGain(float gain);

private:
    unsigned buffer(const AudioClip& clip);
    // open() without the environment set-up (done before any thread).
    bool openNow(std::string& error);
    // Joins the opening thread, if one runs, and reports its outcome.
    void settle() const;
    mutable std::thread opening_;
    bool opened_ = false;
    std::string openError_;
    std::function<void(const std::string&)> failed_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<uint64_t, unsigned> buffers_; // clip id -> AL buffer
};

} // namespace ls

#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace ls {
namespace {

// ALSA's lines from the opening thread, held for the main thread's log
// (the log and the trace are the main thread's).
struct HeldLines {
    std::mutex mutex;
    bool holding = false;
    std::vector<std::string> lines;
};
HeldLines& held() {
    static HeldLines h;
    return h;
}

// ALSA's messages while OpenAL looks for a card, as debug lines.
void alsaLine(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    (void)file, (void)line, (void)function, (void)err;
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    std::string text = std::string("audio: ALSA: ") + buf;
    {
        std::lock_guard<std::mutex> lock(held().mutex);
        if (held().holding) {
            held().lines.push_back(std::move(text));
            return;
        }
    }
    Log::info(text);
}

// Without a sound card ALSA and OpenAL Soft each write their own lines to
// stderr; the game says it once itself. OpenAL Soft reads its log level when
// first called, and loads ALSA with dlopen: the handler is set on the library
// it will get (kept loaded), when the machine has one.
void quietBackends() {
#ifdef __EMSCRIPTEN__
    // The browser's audio has no ALSA and no native OpenAL to quieten.
    (void)alsaLine;
#else
    static const bool done = [] {
        using SetHandler = int (*)(decltype(&alsaLine));
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY))
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(alsaLine);
        return true;
    }();
    (void)done;
#endif
}

} // namespace

AudioDevice::~AudioDevice() {
    close();
}

void AudioDevice::openInBackground(std::function<void(const std::string&)> failed) {
    if (isOpen()) return;
#ifndef __EMSCRIPTEN__
    // setenv is not safe beside another thread's getenv: here, before it runs.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    held().holding = true;
    failed_ = std::move(failed);
    opening_ = std::thread([this] { opened_ = openNow(openError_); });
#else
    // No threads in the page: open now.
    std::string error;
    if (!open(error) && failed) failed(error);
#endif
}

void AudioDevice::settle() const {
    if (!opening_.joinable()) return;
    opening_.join();
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(held().mutex);
        held().holding = false;
        lines.swap(held().lines);
    }
    for (auto& l : lines)
        Log::info(l);
    if (!opened_ && failed_) failed_(openError_);
}

bool AudioDevice::isOpen() const {
    settle();
    return context_ != nullptr;
}

bool AudioDevice::open(std::string& error) {
    if (isOpen()) return true;
#ifndef __EMSCRIPTEN__
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    return openNow(error);
}

bool AudioDevice::openNow(std::string& error) {
    quietBackends();
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        error = "no audio device could be opened";
        return false;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        error = "the audio device gave no context";
        return false;
    }
    device_ = dev;
    context_ = ctx;
    return true;
}

// Buffers go first, while their context is still current. The context must then be released before
// it is destroyed, and destroyed before its device closes.
void AudioDevice::close() {
    if (!isOpen()) return;
    for (auto& [id, buf] : buffers_)
        alDeleteBuffers(1, &buf);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = device_ = nullptr;
}

// A failed upload is remembered as 0, so that clip stays silent until close() and is not uploaded
// again.
unsigned AudioDevice::buffer(const AudioClip& clip) {
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& s = clip.samples();
    alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        b = 0;
    }
    buffers_[clip.id()] = b;
    return b;
}

unsigned AudioDevice::play(const AudioClip& clip, float gain, float pitch, bool loop) {
    if (!isOpen() || !clip.valid()) return 0;
    ALuint b = buffer(clip);
    if (!b) return 0;
    ALuint src = 0;
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) return 0; // out of voices: this one stays silent
    // Sounds of this game are not placed in space: keep them on the listener.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src, AL_POSITION, 0, 0, 0);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    update(src, gain, pitch);
    alSourcePlay(src);
    return src;
}

void AudioDevice::update(unsigned voice, float gain, float pitch) {
    if (!isOpen() || !voice) return;
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, pitch);
}

// Rewinding first makes a paused voice start from the beginning; play alone would carry on from
// where it was held.
void AudioDevice::rewind(unsigned voice) {
    if (!isOpen() || !voice) return;
    alSourceRewind(voice);
    alSourcePlay(voice);
}

// OpenAL may give the number to a later source, so the caller must forget it.
void AudioDevice::stop(unsigned voice) {
    if (!isOpen() || !voice) return;
    ALuint src = voice;
    alSourceStop(src);
    alDeleteSources(1, &src);
}

void AudioDevice::pause(unsigned voice) {
    if (!isOpen() || !voice) return;
    alSourcePause(voice);
}

void AudioDevice::resume(unsigned voice) {
    if (!isOpen() || !voice) return;
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Playing a source that is not paused would start it over from the beginning.
    if (state == AL_PAUSED) alSourcePlay(voice);
}

bool AudioDevice::sounding(unsigned voice) const {
    if (!isOpen() || !voice) return false;
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// The gain is not kept while closed, so set it after open().
void AudioDevice::setMasterGain(float gain) {
    if (isOpen()) alListenerf(AL_GAIN, gain);
}

} // namespace ls

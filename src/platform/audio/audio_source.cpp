/*
 * Tracks each voice's position on the game clock and mirrors it onto a device voice when one
 * exists. Playing a sound builds a voice through start, advance moves it every frame until its
 * clip ends, and stop or disabling the source releases it. A device number of 0 marks a voice that
 * is tracked but silent. The audio system may be absent, so its instance is checked before use.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/trace.h"

namespace ls {
namespace {
AudioDevice* device() {
    auto* s = AudioSystem::instance();
    return s ? &s->device() : nullptr;
}
void traceSound(const char* op, const AudioClipRef& clip, float pitch) {
    trace().emit("sound",
                 {{"op", op}, {"name", clip->name()}, {"pitch", std::round(pitch * 1000) / 1000}});
}
} // namespace

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute);
    r.field("music", &AudioSource::music);
    r.method("play", &AudioSource::play);
    r.method("stop", &AudioSource::stop);
}

float AudioSource::safePitch() const {
    // Zero, negative or NaN pitch would stall the voice for ever.
    return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 4.0f) : 1.0f;
}

// The switches and mute give 0 instead of ending the voice, so its position keeps moving and it
// comes back in mid-clip. With volume 0.5, player volume 0.8, scale 1 and masterGain 0.5 the
// result is 0.2.
float AudioSource::gain(const Voice& v, float masterGain) const {
    float g = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (auto* s = AudioSystem::instance()) {
        const AudioSystem::Levels& l = s->levels();
        if (!(music ? l.music : l.effects)) return 0.0f;
        g *= std::isfinite(l.volume) ? std::clamp(l.volume, 0.0f, 1.0f) : 1.0f;
    }
    return mute ? 0.0f : g * v.scale * masterGain;
}

// Needs a non-null clip, which both callers check. A negative scale becomes 0 and a non-finite one
// 1, but there is no upper limit.
AudioSource::Voice AudioSource::start(const AudioClipRef& c, float scale, bool looping) {
    Voice v;
    v.clip = c;
    v.scale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    v.loop = looping;
    // The listener's volume is not known here, so 1 stands in until the next advance sets the full
    // gain.
    if (auto* d = device()) v.device = d->play(*c, gain(v, 1), safePitch(), looping);
    if (auto* s = AudioSystem::instance()) {
        s->add(*this);
        // Started while game sound holds (a button behind an ad): it waits.
        if (s->held())
            if (auto* d = device()) d->pause(v.device);
    }
    return v;
}

void AudioSource::release(Voice& v) {
    if (auto* d = device()) d->stop(v.device);
    // Stopping voice 0 does nothing, so a second release is harmless.
    v.device = 0;
}

void AudioSource::play() {
    if (!clip) return;
    traceSound("play", clip, safePitch());
    if (!clip->valid()) return; // a clip that failed to load is silence
    // Only a voice with the same clip and a device number can be rewound; otherwise the old one is
    // released and a new one started.
    if (mainPlaying_ && main_.clip == clip && main_.device) {
        // The same voice from the start: one voice per source.
        main_.at = 0;
        main_.loop = loop;
        if (auto* d = device()) d->rewind(main_.device);
        return;
    }
    if (mainPlaying_) release(main_);
    main_ = start(clip, 1, loop);
    mainPlaying_ = true;
}

void AudioSource::stop() {
    if (mainPlaying_ && clip) traceSound("stop", clip, safePitch());
    if (mainPlaying_) release(main_);
    mainPlaying_ = false;
    for (auto& v : shots_)
        release(v);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    return mainPlaying_;
}
float AudioSource::time() const {
    return mainPlaying_ ? main_.at : 0;
}
int AudioSource::voiceCount() const {
    return (mainPlaying_ ? 1 : 0) + static_cast<int>(shots_.size());
}

void AudioSource::playOneShot(const AudioClipRef& c, float volumeScale) {
    if (!c) return;
    traceSound("oneshot", c, safePitch());
    if (!c->valid()) return;
    shots_.push_back(start(c, volumeScale, false));
}

void AudioSource::onEnable() {
    if (auto* s = AudioSystem::instance()) s->add(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
    if (auto* s = AudioSystem::instance()) s->remove(*this);
}

void AudioSource::onDestroy() {
    // After an earlier disable there are no voices left, so running it again changes nothing.
    onDisable();
}

// Leaves the positions alone: they stand still because the audio system skips advance while held.
void AudioSource::hold(bool on) {
    AudioDevice* d = device();
    auto one = [&](Voice& v) {
        trace().emit("sound", {{"op", on ? "pause" : "resume"},
                               {"name", v.clip->name()},
                               {"at", std::round(static_cast<double>(v.at) * 1000) / 1000}});
        if (!d) return;
        if (on)
            d->pause(v.device);
        else
            d->resume(v.device);
    };
    if (mainPlaying_) one(main_);
    for (auto& v : shots_)
        one(v);
}

void AudioSource::advance(float dt, float masterGain) {
    const float rate = safePitch();
    AudioDevice* d = device();
    // Returns false once a voice has reached its clip's end.
    auto run = [&](Voice& v) {
        float len = v.clip->length();
        v.at += dt * rate;
        if (v.at >= len) {
            // The length test also keeps fmod from dividing by zero.
            if (!v.loop || len <= 0) return false;
            // The remainder carries over, even when a frame spans several loops: 2.3 s into a 1 s
            // clip becomes 0.3 s.
            v.at = std::fmod(v.at, len);
        }
        if (d) d->update(v.device, gain(v, masterGain), rate);
        return true;
    };
    if (mainPlaying_) {
        main_.loop = loop;
        if (!run(main_)) {
            release(main_);
            mainPlaying_ = false;
        }
    }
    for (auto& v : shots_)
        if (!run(v)) release(v);
    // Both tests are needed: without a device every shot has number 0 from the start and must
    // still last its clip's length.
    std::erase_if(shots_, [](const Voice& v) { return v.device == 0 && v.at >= v.clip->length(); });
}

LS_COMPONENT_TYPE(AudioSource)

} // namespace ls

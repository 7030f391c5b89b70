#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace ls {
namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem(bool wantDevice) {
    current = this;
    if (wantDevice)
        device_.openInBackground([](const std::string& error) {
            Log::info("audio: " + error);
            Log::warning("no audio device; playing without sound");
        });
}

AudioSystem::~AudioSystem() {
    if (current == this) current = nullptr;
    // A device still opening says how it went before the module goes.
    (void)device_.isOpen();
}

AudioSystem* AudioSystem::instance() {
    return current;
}

bool AudioSystem::openDevice(std::string& error) {
    return device_.open(error);
}

void AudioSystem::add(AudioSource& s) {
    for (auto& r : sources_)
        if (r == &s) return;
    sources_.emplace_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r == &s; });
}

void AudioSystem::hold(HoldReason reason, bool on) {
    bool was = held();
    holds_ = on ? holds_ | reason : holds_ & ~static_cast<unsigned>(reason);
    if (was == held()) return;
    walking_.assign(sources_.begin(), sources_.end());
    for (auto& r : walking_)
        if (AudioSource* s = r.get()) s->hold(held());
}

void AudioSystem::holdAll(HoldReason reason, bool on) {
    if (current) current->hold(reason, on);
}

void AudioSystem::run(FramePhase phase) {
    if (phase == FramePhase::Animate) advance(Time::deltaTime());
}

void AudioSystem::advance(float dt) {
    // Held voices keep their place: the clock of a full-screen ad is not the
    // game's.
    if (held()) return;
    float master = 1;
    // The listeners' own list: a search over every type each frame cost more
    // than the sound.
    if (auto* l = world().findOfFinalType<AudioListener>())
        master = std::clamp(l->volume, 0.0f, 1.0f);
    // Copies: a source may be removed while the list is walked.
    walking_.assign(sources_.begin(), sources_.end());
    for (auto& r : walking_)
        if (AudioSource* s = r.get()) s->advance(dt, master);
}

} // namespace ls

// AudioClip: a sound loaded from a WAV file (PCM 8/16/24/32-bit or 32-bit
// float, mono or stereo), kept as 16-bit samples. A clip that failed to load
// is silent: valid() is false and its length is 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace ls {

class AudioClip {
public:
    // A bare name ("click") means assetRoot/sounds/click.wav, else
    // generatedRoot/sounds/click.wav; anything with a slash or ".wav" is a
    // path. Clips are cached by file; a bad file gives a silent clip whose
    // problem() says why.
    static std::shared_ptr<AudioClip> load(const std::string& nameOrPath);
    // A clip made in code (tests, generated sounds).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    bool valid() const { return !samples_.empty() && sampleRate_ > 0; }
    float length() const; // seconds at pitch 1
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; } // interleaved
    uint64_t id() const { return id_; } // unique per clip, for the backend's buffers
    // Why a clip loaded from a file is silent ("" when it is not), for the
    // scene loader to report with the object and field that name it.
    const std::string& problem() const { return problem_; }

    // Parses WAV bytes; false with `error` set when they are not a WAV it reads.
    static bool parseWav(const std::vector<uint8_t>& bytes, int& rate, int& channels,
                         std::vector<int16_t>& samples, std::string& error);

private:
    AudioClip();
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 1;
    std::vector<int16_t> samples_;
    uint64_t id_;
    std::string problem_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// Clip fields of components: the sound's name (or a path), null for none.
template <> struct FieldTraits<AudioClipRef> {
    static const char* name() { return "audio clip"; }
    static std::string load(AudioClipRef& v, const Json& j, FieldLoad& ctx) {
        if (j.is_null()) {
            v.reset();
            return {};
        }
        if (!j.is_string()) return std::string("expected a sound name, got ") + j.type_name();
        v = AudioClip::load(j.get<std::string>());
        if (!v->problem().empty()) ctx.note = v->problem();
        return {};
    }
    static Json save(const AudioClipRef& v) { return v ? Json(v->name()) : Json(nullptr); }
    static void copy(const AudioClipRef& s, AudioClipRef& d, const Remap&) { d = s; }
};

} // namespace ls

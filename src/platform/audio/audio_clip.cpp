/*
 * Turns a sound name or path into a shared clip of 16-bit samples, decoding WAV data on first use.
 * A load resolves the name to a file path, looks that path up in a process-wide cache, and
 * otherwise reads the whole file and hands the bytes to the parser. Failures do not stop the
 * caller: the clip comes back without samples, with the reason kept in its problem text. Clips can
 * also be built straight from samples, which bypasses both the parser and the cache.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/engine_context.h"
#include "platform/core/file_identity.h"
#include "platform/core/log.h"

namespace ls {
namespace {

// Assembles little-endian bytes by hand, so host byte order and alignment don't matter: 44 AC 00
// 00 gives 44100. The top byte is widened to unsigned first, since shifting it as an int could
// reach the sign bit.
uint32_t u32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A slash or a .wav ending marks a path, returned untouched; "jump" without a context becomes
// "assets/sounds/jump.wav".
std::string resolve(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos ||
                  (nameOrPath.size() > 4 && nameOrPath.ends_with(".wav"));
    if (isPath) return nameOrPath;
    std::string file = "/sounds/" + nameOrPath + ".wav";
    if (!hasContext()) return "assets" + file;
    // The sound bank is generated into the build folder: a sound the asset
    // folder does not hold comes from there.
    const EngineContext& ctx = context();
    std::error_code ec;
    // The asset folder wins when both hold the file. When neither does, the asset path is
    // returned, so the load error names that one. The error_code overloads keep a failed lookup
    // from throwing.
    if (!ctx.generatedRoot.empty() && !std::filesystem::exists(ctx.assetRoot + file, ec) &&
        std::filesystem::exists(ctx.generatedRoot + file, ec))
        return ctx.generatedRoot + file;
    return ctx.assetRoot + file;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string f = slash == std::string::npos ? path : path.substr(slash + 1);
    if (f.ends_with(".wav")) f.resize(f.size() - 4);
    return f;
}

} // namespace

AudioClip::AudioClip() {
    // Atomic, so clips made on different threads still get distinct ids, starting at 1.
    static std::atomic<uint64_t> next{1};
    id_ = next++;
}

float AudioClip::length() const {
    if (!valid()) return 0;
    // Samples are interleaved, so they are divided into frames first: 88200 stereo samples at
    // 44100 Hz are 44100 frames, or 1 second.
    return static_cast<float>(samples_.size() / static_cast<size_t>(channels_)) /
           static_cast<float>(sampleRate_);
}

// Walks the chunks until the first data chunk, which decides the result. On failure the outputs
// may already be partly written, so the caller must reset them.
bool AudioClip::parseWav(const std::vector<uint8_t>& b, int& rate, int& channels,
                         std::vector<int16_t>& samples, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    int format = 0, bits = 0;
    bool haveFmt = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* c = b.data() + pos;
        size_t size = u32(c + 4), body = pos + 8;
        // Clamped to the bytes present, so a truncated file, or a header claiming too much, still
        // yields the samples that are there.
        size_t avail = std::min(size, b.size() - body);
        if (std::memcmp(c, "fmt ", 4) == 0 && avail >= 16) {
            format = u16(c + 8);
            channels = u16(c + 10);
            rate = static_cast<int>(u32(c + 12));
            bits = u16(c + 22);
            // The sub-format code sits 24 bytes into the chunk body, hence the need for 26 bytes.
            if (format == 0xFFFE && avail >= 26) format = u16(c + 32); // extensible: the sub-format
            haveFmt = true;
        } else if (std::memcmp(c, "data", 4) == 0) {
            if (!haveFmt) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            if (channels < 1 || channels > 2 || rate <= 0) {
                error = "unsupported layout: " + std::to_string(channels) + " channels at " +
                        std::to_string(rate) + " Hz";
                return false;
            }
            const uint8_t* d = b.data() + body;
            int bytesPer = bits / 8;
            bool ok = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                      (format == 3 && bits == 32);
            if (!ok) {
                error = "unsupported sample format " + std::to_string(format) + " with " +
                        std::to_string(bits) + " bits";
                return false;
            }
            size_t n = avail / static_cast<size_t>(bytesPer);
            samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* s = d + i * static_cast<size_t>(bytesPer);
                int v = 0;
                if (format == 3) {
                    float f;
                    std::memcpy(&f, s, 4);
                    // NaN is the only value unequal to itself; it becomes silence because
                    // converting it to int is undefined.
                    if (!(f == f)) f = 0;
                    v = static_cast<int>(std::max(-1.0f, std::min(1.0f, f)) * 32767);
                } else if (bits == 8)
                    v = (s[0] - 128) << 8;
                else if (bits == 16)
                    v = static_cast<int16_t>(u16(s));
                else if (bits == 24)
                    v = static_cast<int32_t>(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 |
                                             uint32_t(s[2]) << 24) >>
                        16;
                else
                    v = static_cast<int32_t>(u32(s)) >> 16;
                // Every format ends in 16-bit range: 8-bit input is unsigned, so 128 gives 0 and
                // 255 gives 32512, while wider integers keep their top 16 bits.
                samples[i] = static_cast<int16_t>(v);
            }
            // Drops an incomplete last frame: 5 stereo samples become 4.
            samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
            if (samples.empty()) {
                error = "no samples";
                return false;
            }
            return true;
        }
        // Chunks are padded to even length: a 5-byte body starting at 20 puts the next chunk at
        // 26.
        pos = body + size + (size & 1);
    }
    error = haveFmt ? "no data chunk" : "no format chunk";
    return false;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& nameOrPath) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    std::string path = resolve(nameOrPath);
    auto it = cache.find(path);
    // Failed clips are cached too, so a missing file is tried once and stays silent for the rest
    // of the run.
    if (it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = baseName(path);
    // Checked before the open: a FIFO would block it, and a folder opens
    // and tells a size of 2^63 bytes.
    std::ifstream in;
    if (existsButNotRegular(path)) {
        clip->problem_ = path + ": not a regular file; it plays as silence";
    } else if (in.open(path, std::ios::binary); !in) {
        clip->problem_ = path + ": sound file not found; it plays as silence";
    } else {
        // In one read: a byte at a time through the stream took milliseconds
        // per second of sound, on the way to the first frame.
        std::vector<uint8_t> bytes;
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), size);
            // Keeps only the bytes actually read; an empty or unreadable file reaches the parser
            // as no bytes and is reported as not a WAV.
            bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
        }
        std::string error;
        if (!parseWav(bytes, clip->sampleRate_, clip->channels_, clip->samples_, error)) {
            clip->problem_ = path + ": " + error + "; it plays as silence";
            clip->samples_.clear();
            clip->sampleRate_ = 0;
        }
    }
    cache[path] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    // Any count other than 2 is treated as mono.
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->samples_ = std::move(samples);
    return clip;
}

} // namespace ls

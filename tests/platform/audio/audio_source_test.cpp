/*
 * Checks AudioSource and AudioClip against the game clock: a test plays a clip, moves time on with
 * simulate or step, then reads isPlaying, time and voiceCount instead of sleeping. A source has
 * one main voice, which play restarts, and one-shot voices that overlap it and count only in
 * voiceCount. Most source tests get their clip from tone and their source from makeSource; the
 * later tests write their own WAV data or load the bank's sounds by name. The "sound" trace shows
 * which plays were started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace ls {
namespace {

using test::TestWorld;

// A sine tone clip of `seconds` at 44.1 kHz.
AudioClipRef tone(float seconds, const char* name = "tone") {
    // The count is cut to whole samples: tone(0.5f) holds 22050, one channel at 44100 a second.
    std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(12000 * std::sin(i * 2 * 3.14159265 * 440 / 44100));
    return AudioClip::fromSamples(name, 44100, 1, std::move(s));
}

// Turns playOnAwake off so that the source sounds only when a test says so. The clip may be null
// for a source that plays nothing but one-shots.
AudioSource* makeSource(TestWorld& w, AudioClipRef clip) {
    auto* src = w.create("Speaker")->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(clip);
    return src;
}

// A clip sounds for its length divided by the pitch. At 1.2 a one-second clip takes 0.833 s, so it
// must still play at 0.783 s and be over at 0.883 s.
TEST(AudioSource, PitchSetsHowLongAClipSoundsOnTheGameClock) {
    struct Case {
        float pitch, seconds;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{1.2f, 1.0f / 1.2f}, Case{0.5f, 2.0f}}) {
        SCOPED_TRACE(c.pitch);
        TestWorld w;
        auto* src = makeSource(w, tone(1));
        src->pitch = c.pitch;
        src->play();
        w.simulate(c.seconds - 0.05f);
        EXPECT_TRUE(src->isPlaying());
        w.simulate(0.1f);
        EXPECT_FALSE(src->isPlaying());
    }
}

TEST(AudioSource, PitchChangedMidwayKeepsForLaterPlays) {
    TestWorld w;
    auto* src = makeSource(w, tone(1));
    src->play();
    // Half the clip is left here, whatever the pitch does next.
    w.simulate(0.5f);
    src->pitch = 2; // the second half now takes 0.25 s
    w.simulate(0.2f);
    EXPECT_TRUE(src->isPlaying());
    w.simulate(0.1f);
    EXPECT_FALSE(src->isPlaying());
    // The pitch is still 2, so the whole clip takes 0.5 s. Had it gone back to 1, the source would
    // still be playing at 0.55 s.
    src->play();
    w.simulate(0.55f);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, PlayingWhatIsSoundingRestartsItWithOneVoice) {
    TestWorld w;
    auto* src = makeSource(w, tone(1));
    src->play();
    w.simulate(0.6f);
    src->play();
    EXPECT_FLOAT_EQ(src->time(), 0);
    EXPECT_EQ(src->voiceCount(), 1);
    // The first play would have ended 0.4 s after the restart. Sounding at 0.9 s and silent at 1.1
    // s shows that the clip began again from its start.
    w.simulate(0.9f);
    EXPECT_TRUE(src->isPlaying());
    w.simulate(0.2f);
    EXPECT_FALSE(src->isPlaying());
    // One entry for each play call; the end of the clip adds none.
    EXPECT_EQ(w.traced("sound").size(), 2u);
}

TEST(AudioSource, TenOneShotsOverlap) {
    TestWorld w;
    // No main clip is needed, as playOneShot is handed its own.
    auto* src = makeSource(w, nullptr);
    auto shot = tone(0.5f, "fire");
    for (int i = 0; i < 10; ++i) {
        src->playOneShot(shot);
        w.step(); // one frame apart: each starts before the others end
    }
    EXPECT_EQ(src->voiceCount(), 10);
    EXPECT_FALSE(src->isPlaying()); // one-shots are not the main voice
    // The last shot began only a frame before the count above, so 0.45 s later it still has a
    // little to go; after 0.3 s more all ten have run their 0.5 s.
    w.simulate(0.45f);
    EXPECT_GT(src->voiceCount(), 0);
    w.simulate(0.3f);
    EXPECT_EQ(src->voiceCount(), 0);
}

TEST(AudioSource, LoopKeepsPlayingAndStopEndsEverything) {
    TestWorld w;
    auto* src = makeSource(w, tone(0.5f));
    src->loop = true;
    src->play();
    // Two seconds long, so it is still sounding when stop is called and the voice count below
    // shows that stop ends one-shots too.
    src->playOneShot(tone(2));
    w.simulate(1.6f);
    EXPECT_TRUE(src->isPlaying());
    // 1.6 s is three passes of 0.5 s and 0.1 s of the fourth: time wraps with the loop.
    EXPECT_NEAR(src->time(), 0.1f, 0.02f);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->voiceCount(), 0);
}

TEST(AudioSource, PlayOnAwakeStartsWhenCreatedFromALevelFile) {
    TestWorld w;
    // The scene leaves playOnAwake out, so this relies on it being on by default. The traced pitch
    // of 1.2 shows that the fields were read before the sound began.
    GameObject* go = w.fromJson(R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "enem", "pitch": 1.2, "loop": true}]})");
    auto* src = go->getComponent<AudioSource>();
    EXPECT_TRUE(src->isPlaying());
    auto sounds = w.traced("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["name"], "enem");
    EXPECT_EQ(sounds[0]["op"], "play");
    EXPECT_NEAR(sounds[0]["pitch"].get<double>(), 1.2, 1e-6);
}

// The clip says why it is silent; the scene loader reports it with the
// object and field that name it.
TEST(AudioClip, BadFilesSayWhyAndPlayAsSilence) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ls_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, closed and flushed at the end of this statement, before any load.
    std::ofstream(dir / "text.wav") << "this is not a sound";
    {
        std::ofstream f(dir / "cut.wav", std::ios::binary);
        // The length is given because the header holds zero bytes, at which a plain string write
        // would stop.
        f.write("RIFF\x24\x00\x00\x00WAVEfmt ", 16); // the header stops short
    }
    const std::string cases[] = {(dir / "missing.wav").string(), (dir / "text.wav").string(),
                                 (dir / "cut.wav").string()};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        TestWorld w;
        // Even a missing file gives a clip to ask, not a null reference.
        AudioClipRef c = AudioClip::load(path);
        EXPECT_NE(c->problem().find(path), std::string::npos) << c->problem();
        EXPECT_NE(c->problem().find("plays as silence"), std::string::npos);
        EXPECT_FALSE(c->valid());
        EXPECT_EQ(c->length(), 0);
        auto* src = makeSource(w, c);
        // Neither way of playing may start a voice for a clip that is not valid.
        src->play();
        src->playOneShot(c);
        w.step();
        EXPECT_FALSE(src->isPlaying());
        EXPECT_EQ(src->voiceCount(), 0);
    }
    fs::remove_all(dir);
}

TEST(AudioClip, ReadsTheSampleFormatsItClaims) {
    // 4 frames of stereo in each format; the first left sample is half scale.
    auto wav = [](int format, int bits, std::vector<uint8_t> data) {
        std::vector<uint8_t> b;
        // Writes the low n bytes of v, lowest first, as WAV stores numbers: put(8000, 4) gives 40
        // 1f 00 00.
        auto put = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        b.insert(b.end(), {'R', 'I', 'F', 'F'});
        // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk and 8
        // of the data chunk's header make 36, plus the samples.
        put(36 + static_cast<uint32_t>(data.size()), 4);
        b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        put(16, 4);
        put(static_cast<uint32_t>(format), 2);
        put(2, 2);
        put(8000, 4);
        // Bytes a second, then bytes a frame: 24-bit stereo has 6 to a frame and 48000 to a
        // second.
        put(8000 * 2 * bits / 8, 4);
        put(static_cast<uint32_t>(2 * bits / 8), 2);
        put(static_cast<uint32_t>(bits), 2);
        b.insert(b.end(), {'d', 'a', 't', 'a'});
        put(static_cast<uint32_t>(data.size()), 4);
        b.insert(b.end(), data.begin(), data.end());
        return b;
    };
    auto frames = [](std::vector<uint8_t> first, size_t bytes) {
        // 8 samples are 4 frames of 2 channels; all bytes after the first sample are zero.
        first.resize(bytes * 8, 0);
        return first;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"8-bit", wav(1, 8, frames({192}, 1))},
        {"16-bit", wav(1, 16, frames({0x00, 0x40}, 2))},
        {"24-bit", wav(1, 24, frames({0x00, 0x00, 0x40}, 3))},
        {"float", wav(3, 32, frames({0x00, 0x00, 0x00, 0x3f}, 4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int rate = 0, channels = 0;
        std::vector<int16_t> s;
        std::string error;
        ASSERT_TRUE(AudioClip::parseWav(c.bytes, rate, channels, s, error)) << error;
        EXPECT_EQ(rate, 8000);
        EXPECT_EQ(channels, 2);
        // Counts samples over both channels, not frames.
        ASSERT_EQ(s.size(), 8u);
        // Half of full scale. The margin allows for scaling a float by 32767 as well as by 32768.
        EXPECT_NEAR(s[0], 16384, 2);
    }
}

TEST(SoundBank, HoldsEveryNamedSound) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case bank[] = {
        {"click", 0.01f, 0.2f}, {"start", 0.2f, 1.5f}, {"enem", 4.6f, 4.8f},
        {"search", 0.5f, 3},    {"fire1", 0.1f, 1},    {"fire2", 0.1f, 1},
        {"fire", 0.1f, 1},      {"hit1", 0.1f, 0.6f},  {"hit2", 0.1f, 0.6f},
        {"lose", 0.8f, 4},      {"win", 0.6f, 3},      {"collect_cube", 0.05f, 0.5f},
        {"jump", 0.1f, 0.8f},   {"fall", 0.4f, 2.5f},  {"shatter", 0.2f, 2},
    };
    TestWorld w;
    for (const auto& c : bank) {
        SCOPED_TRACE(c.name);
        AudioClipRef clip = AudioClip::load(c.name);
        ASSERT_TRUE(clip->valid());
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
    }
    // The whole bank must load without a single log entry.
    EXPECT_TRUE(w.traced("log").empty());
}

// The build generates the bank outside the asset folder; a folder that holds
// a sound of its own (a modded one, say) plays it instead, file by file.
TEST(SoundBank, AssetFolderSoundsComeBeforeTheGeneratedBank) {
    test::TempAssets assets({""});
    std::filesystem::create_directories(assets.root + "/sounds");
    // Stores win under the name click so that the length tells which file was loaded: the bank's
    // click lasts at most 0.2 s, win at least 0.6 s.
    std::filesystem::copy_file(test::soundFile("win"), assets.root + "/sounds/click.wav");
    TestWorld w([&](EngineOptions& o) { o.assetRoot = assets.root; });
    AudioClipRef own = AudioClip::load("click");
    EXPECT_EQ(AudioClip::load(test::soundFile("win"))->length(), own->length());
    // The folder has no file of this name, so the lookup falls through to the bank.
    AudioClipRef bank = AudioClip::load("lose");
    ASSERT_TRUE(bank->valid()) << bank->problem();
    EXPECT_EQ(AudioClip::load(test::soundFile("lose"))->length(), bank->length());
}

} // namespace
} // namespace ls

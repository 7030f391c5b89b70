// Plays through OpenAL Soft's wave-writer backend and measures the file it
// writes, so pitch is checked on what a device would really output.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

// Seconds between the first and the last sample louder than a quarter of
// the peak, in a 16-bit or float WAV written by the device.
double soundingSeconds(const fs::path& wavPath) {
    std::ifstream in(wavPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    int rate = 0, channels = 0;
    std::vector<int16_t> s;
    std::string error;
    if (!AudioClip::parseWav(bytes, rate, channels, s, error)) {
        ADD_FAILURE() << wavPath << ": " << error;
        return 0;
    }
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > peak / 4) {
            first = std::min(first, i);
            last = i;
        }
    if (first > last) return 0;
    return double(last - first) / channels / rate;
}

TEST(AudioCapture, PitchOnePointTwoPlaysAOneSecondClipInAboutPointEightThree) {
    fs::path dir = fs::temp_directory_path() / ("ls_capture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "out.wav", conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=44100\nsample-type=int16\n"
                           "channels=mono\n[wave]\nfile="
                        << out.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);

    test::TestWorld w;
    std::string error;
    if (!AudioSystem::instance()->openDevice(error)) GTEST_SKIP() << "wave backend: " << error;

    std::vector<int16_t> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(16000 * std::sin(i * 2 * M_PI * 330 / 44100));
    auto* src = w.create("Speaker")->addComponent<AudioSource>();
    src->clip = AudioClip::fromSamples("tone", 44100, 1, std::move(tone));
    src->pitch = 1.2f;
    src->play();
    // The wave writer mixes in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1400));
    AudioSystem::instance()->closeDevice();
    ::unsetenv("ALSOFT_CONF");

    EXPECT_NEAR(soundingSeconds(out), 1.0 / 1.2, 0.03);
    fs::remove_all(dir);
}

} // namespace
} // namespace ls

// Generates the game's sound bank: one 16-bit mono 44.1 kHz WAV per sound the
// game names, synthesised from oscillators and seeded noise so every build
// writes the same bytes.
//
//   sound_gen OUTPUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Lengths and phase steps derive from this rate and writeWav puts it in the header, so the two
// stay in agreement.
constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
using Samples = std::vector<double>;

// A linear congruential generator whose state wraps modulo 2^32. Equal seeds give equal sequences,
// so adding or removing a draw changes every later value of that sound.
struct Noise {
    uint32_t state;
    double next() { // −1…1
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat quickly. A shifted
        // value of 0 maps to −1, 8388608 to 0, and the largest to just under 1.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

Samples silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0);
}

// Twelve semitones double the frequency: 12 gives 880 Hz, 3 gives about 523 Hz.
double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds `voice(t)` into `out` from `at` seconds for `seconds`.
void mix(Samples& out, double at, double seconds, const std::function<double(double)>& voice) {
    // The voice is given time counted from its own start, not from the start of the buffer.
    size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(seconds * kRate);
    // Only ever grows the buffer, so a sound can begin empty and overlapping voices add to what is
    // already there.
    if (out.size() < start + n) out.resize(start + n, 0.0);
    for (size_t i = 0; i < n; ++i)
        out[start + i] += voice(static_cast<double>(i) / kRate);
}

// A tone with a soft attack and release, a few harmonics and light vibrato.
std::function<double(double)> tone(double hz, double seconds, std::vector<double> harmonics,
                                   double vibrato = 0) {
    // Captures by value, because the returned function outlives the arguments, the harmonics list
    // included.
    return [=](double t) {
        // Rises over 10 ms and falls over the last 40 ms. Past `seconds` the release factor turns
        // negative and grows, so pass mix the same length as tone.
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.04);
        double f = hz * (1 + vibrato * std::sin(2 * kPi * 5.5 * t));
        double v = 0;
        // Index 0 is the fundamental: {0.6, 0.2, 0.1} sounds hz, 2 hz and 3 hz at those levels.
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2 * kPi * f * (h + 1) * t);
        return env * v;
    };
}

// One-pole low-pass over a whole buffer; `hz` is the cut-off.
void lowPass(Samples& s, double hz) {
    // a is the share of the remaining distance y covers per sample, about 0.51 for a 5000 Hz
    // cut-off. y starts at zero and carries over from sample to sample.
    double a = 1 - std::exp(-2 * kPi * hz / kRate), y = 0;
    for (double& x : s)
        x = y += a * (x - y);
}

void highPass(Samples& s, double hz) {
    // What the low-pass removes is the high part, so subtract a filtered copy; the copy is needed
    // because lowPass works in place.
    Samples low = s;
    lowPass(low, hz);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

Samples gunshot(uint32_t seed, double decay, double brightness) {
    Noise n{seed};
    Samples crack = silence(0.6);
    // decay is the time in seconds for the noise to fall to about 37 %: 70 ms for a value of 0.07.
    for (size_t i = 0; i < crack.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        crack[i] = n.next() * std::exp(-t / decay);
    }
    // Filtered before the boom is mixed in, so brightness shapes only the noise.
    lowPass(crack, brightness);
    // The boom under the crack: a fast falling sine.
    mix(crack, 0, 0.35, [](double t) {
        // Falls from 145 towards 55, and is near 88 after 30 ms.
        double f = 55 + 90 * std::exp(-t / 0.03);
        return 0.9 * std::sin(2 * kPi * f * t) * std::exp(-t / 0.09);
    });
    return crack;
}

Samples thud(double baseHz, uint32_t seed) {
    Samples s = silence(0.35);
    mix(s, 0, 0.35, [baseHz](double t) {
        double f = baseHz + 80 * std::exp(-t / 0.025);
        return std::sin(2 * kPi * f * t) * std::exp(-t / 0.08);
    });
    Noise n{seed};
    // The noise has its own buffer so that the 1800 Hz filter leaves the sine body untouched.
    Samples slap = silence(0.05);
    for (size_t i = 0; i < slap.size(); ++i)
        slap[i] = 0.5 * n.next() * std::exp(-double(i) / kRate / 0.01);
    lowPass(slap, 1800);
    // Turns the voice's time back into a sample index; the clamp keeps a rounded index inside the
    // buffer.
    mix(s, 0, 0.05, [&](double t) { return slap[std::min(slap.size() - 1, size_t(t * kRate))]; });
    return s;
}

Samples sweep(double fromHz, double toHz, double seconds, double level) {
    Samples s = silence(seconds);
    // Summing the phase step by step keeps the wave continuous while its frequency changes.
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(s.size());
        // Moves by equal ratios in equal times, so both ends must be above zero. From 1200 to 1800
        // Hz the midpoint is about 1470 Hz, not 1500.
        double f = fromHz * std::pow(toHz / fromHz, u);
        phase += 2 * kPi * f / kRate;
        // The fades are shares of the length, 3 % in and 15 % out: about 8 ms and 42 ms for a 0.28
        // s sweep.
        double env = std::min(1.0, u / 0.03) * std::min(1.0, (1 - u) / 0.15);
        s[i] = level * env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
    return s;
}

Samples click() {
    Samples s = silence(0.04);
    Noise n{7};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // At 40 ms the decay has reached e^-10, so the click needs no fade at its end.
        s[i] = (0.6 * std::sin(2 * kPi * 2400 * t) + 0.4 * n.next()) * std::exp(-t / 0.004);
    }
    return s;
}

Samples start() {
    Samples s;
    mix(s, 0.00, 0.25, tone(noteHz(3), 0.25, {0.6, 0.2, 0.1}));  // C5
    // Enters 70 ms before the first note ends, so the two overlap.
    mix(s, 0.18, 0.45, tone(noteHz(10), 0.45, {0.6, 0.2, 0.1})); // G5
    return s;
}

// The doll's song: a playground sing-song of our own, about 4.7 s at pitch 1.
Samples song() {
    struct Note {
        int semi; // from A4
        double beats;
    };
    const Note tune[] = {{7, 1}, {7, 1}, {4, 1},   {7, 0.5}, {9, 0.5}, {7, 1},
                         {4, 1}, {2, 1}, {4, 0.5}, {7, 0.5}, {4, 1},   {0, 2}};
    const double beat = 4.7 / 11.0; // the tune is 11 beats long
    Samples s;
    double at = 0;
    for (const Note& n : tune) {
        double len = n.beats * beat;
        // Each note sounds for 95 % of its slot; the gap keeps repeated notes, such as the opening
        // pair, apart.
        mix(s, at, len * 0.95, tone(noteHz(n.semi), len * 0.95, {0.45, 0.18, 0.08, 0.04}, 0.006));
        at += len;
    }
    // The last note stops short of its slot, so this pads the tail with silence up to the full
    // length.
    s.resize(static_cast<size_t>(4.7 * kRate), 0.0);
    return s;
}

// A scanner sweeping back and forth.
Samples search() {
    Samples s = silence(1.6);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Swings between 350 and 1050 Hz; at 1.25 Hz, 1.6 s holds exactly two sweeps.
        double f = 700 + 350 * std::sin(2 * kPi * 1.25 * t);
        phase += 2 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.05) * std::min(1.0, (1.6 - t) / 0.2);
        // The bracket is a 12 Hz tremolo that moves the level between 0.4 and 1.
        s[i] = 0.35 * env * (0.7 + 0.3 * std::sin(2 * kPi * 12 * t)) * std::sin(phase);
    }
    return s;
}

Samples lose() {
    Samples s;
    // Three notes falling by a semitone each, 20 ms apart; the held note after them is one
    // semitone lower again.
    const int notes[] = {-2, -3, -4};
    for (int i = 0; i < 3; ++i)
        mix(s, i * 0.4, 0.38, tone(noteHz(notes[i]), 0.38, {0.5, 0.3, 0.15, 0.08}));
    mix(s, 1.2, 1.0, tone(noteHz(-5), 1.0, {0.5, 0.3, 0.15, 0.08}, 0.02));
    lowPass(s, 2500);
    return s;
}

// A short brass-like fanfare: three quick notes, then the chord held.
Samples win() {
    Samples s;
    std::vector<double> brass = {0.5, 0.35, 0.25, 0.15, 0.1, 0.05};
    mix(s, 0.00, 0.14, tone(noteHz(3), 0.14, brass));
    mix(s, 0.15, 0.14, tone(noteHz(7), 0.14, brass));
    mix(s, 0.30, 0.14, tone(noteHz(10), 0.14, brass));
    // The three quick notes together, plus 15, which is the first note an octave up. Their sum may
    // exceed 1, since writeWav rescales the result.
    for (int semi : {3, 7, 10, 15})
        mix(s, 0.45, 0.9, tone(noteHz(semi), 0.9, brass, 0.004));
    lowPass(s, 5000);
    return s;
}

// A safe landing on the glass: two bell strikes a fifth apart, short and
// bright, so it reads as "held" even over the jump's sweep.
Samples chime() {
    Samples s;
    auto bell = [](double hz) {
        return [hz](double t) {
            return (0.45 * std::sin(2 * kPi * hz * t) + 0.15 * std::sin(2 * kPi * hz * 2.76 * t)) *
                   std::min(1.0, t / 0.004) * std::exp(-t / 0.16);
        };
    };
    mix(s, 0.00, 0.5, bell(noteHz(15)));
    mix(s, 0.07, 0.55, bell(noteHz(22)));
    return s;
}

Samples collectCube() {
    return sweep(1200, 1800, 0.15, 0.5);
}

Samples shatter() {
    Noise n{99};
    Samples s = silence(0.9);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.6 * n.next() * std::exp(-double(i) / kRate / 0.12);
    // Comes before the pings are mixed in, so it thins only the noise burst.
    highPass(s, 2500);
    for (int k = 0; k < 14; ++k) {
        // Maps −1…1 to a start between 0.02 and 0.52 s and a pitch between 3000 and 8000 Hz. The
        // latest ping ends by 0.77 s, within the 0.9 s buffer.
        double at = 0.02 + 0.5 * (n.next() + 1) / 2, hz = 3000 + 2500 * (n.next() + 1);
        mix(s, at, 0.25,
            [hz](double t) { return 0.25 * std::sin(2 * kPi * hz * t) * std::exp(-t / 0.05); });
    }
    return s;
}

// A big gong for the opening of the final duel: a noisy strike, then
// inharmonic partials that swell a little and ring out for seconds.
Samples gong() {
    Samples s = silence(3.2);
    Noise n{131};
    // Each pair is a multiple of 92 Hz and a level. Higher partials also die sooner: the decay
    // time is 1.4 s for the first and about 0.41 s for the last.
    const double partials[][2] = {{1.0, 0.5}, {1.48, 0.35}, {2.03, 0.3}, {2.69, 0.2}, {3.41, 0.12}};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double swell = std::min(1.0, t / 0.08) * (1 + 0.25 * std::sin(2 * kPi * 0.7 * t));
        double ring = 0;
        for (const auto& p : partials)
            ring += p[1] * std::sin(2 * kPi * 92 * p[0] * t) * std::exp(-t / (1.4 / p[0]));
        // The noise stays outside the swell, so the strike is at full force at once while the ring
        // takes 80 ms to rise.
        s[i] = swell * ring + 0.4 * n.next() * std::exp(-t / 0.03);
    }
    lowPass(s, 4000);
    return s;
}

// A marble leaving the hand: a short breath of filtered noise, rising.
Samples marbleThrow() {
    Noise n{41};
    Samples s = silence(0.22);
    for (size_t i = 0; i < s.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(s.size());
        // The squared sine is zero at both ends and peaks halfway, so the noise starts and stops
        // without a click.
        s[i] = 0.5 * n.next() * std::sin(kPi * u) * std::sin(kPi * u);
    }
    // The two filters together leave a band of roughly 700 to 3500 Hz.
    highPass(s, 700);
    lowPass(s, 3500);
    return s;
}

// Glass on sand or stone: two bright partials that die at once, and a tick.
Samples marbleClack() {
    Samples s = silence(0.16);
    mix(s, 0, 0.16, [](double t) {
        return (0.6 * std::sin(2 * kPi * 2950 * t) + 0.35 * std::sin(2 * kPi * 4410 * t)) *
               std::exp(-t / 0.018);
    });
    Noise n{43};
    Samples tick = silence(0.01);
    for (size_t i = 0; i < tick.size(); ++i)
        tick[i] = 0.4 * n.next() * std::exp(-double(i) / kRate / 0.002);
    // Looks up the tick by time with a clamped index, as thud does for its slap.
    mix(s, 0, 0.01, [&](double t) { return tick[std::min(tick.size() - 1, size_t(t * kRate))]; });
    return s;
}

// Air rushing past: noise swelling and dying away, `hz` its brightness.
Samples whoosh(uint32_t seed, double seconds, double hz) {
    Noise n{seed};
    Samples s = silence(seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(s.size());
        s[i] = n.next() * std::sin(kPi * u) * std::sin(kPi * u);
    }
    lowPass(s, hz);
    // The lower edge follows the brightness: 2500 Hz gives a band from about 625 Hz up.
    highPass(s, hz / 4);
    return s;
}

// The menu's music: an 8 s loop of four soft chords under a plucked
// arpeggio; both fade with the bar so the loop joins without a click.
Samples menuMusic() {
    // Semitones from A4, one row per bar: C major, A minor, F major and G major.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const double bar = 2.0;
    Samples s = silence(4 * bar);
    for (int c = 0; c < 4; ++c) {
        for (int n : chords[c])
            mix(s, c * bar, bar, [hz = noteHz(n)](double t) {
                // The 2.0 must match `bar`: only then does the half sine return to zero where the
                // next chord begins.
                double env = std::sin(kPi * t / 2.0); // swells and falls within the bar
                return 0.12 * env * (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
            });
        for (int k = 0; k < 8; ++k) {
            // Cycles through the chord's three notes, two octaves up for steps 0 to 2, one for 3
            // to 5, and two again for 6 and 7. In the first bar, step 4 is −5 + 12 = 7.
            int n = chords[c][k % 3] + (k >= 3 && k < 6 ? 12 : 24);
            // A pluck lasts 0.24 s of its 0.25 s step, and the last ends 1.99 s into the bar, so
            // nothing spills past the loop point. The final 20 ms fade removes what the decay
            // leaves.
            mix(s, c * bar + k * 0.25, 0.24, [hz = noteHz(n)](double t) {
                return 0.18 * std::exp(-t * 14) * std::sin(2 * kPi * hz * t) *
                       std::min(1.0, (0.24 - t) / 0.02);
            });
        }
    }
    s.resize(static_cast<size_t>(4 * bar * kRate), 0.0);
    return s;
}

// A referee's whistle: a bright tone with its pea's fast trill.
Samples whistle() {
    Samples s = silence(0.9);
    mix(s, 0, 0.9, [](double t) {
        double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.9 - t) / 0.1);
        // Swings the loudness between 0.5 and 1.5, 32 times a second.
        double trill = 1 + 0.5 * std::sin(2 * kPi * 32 * t);
        return env * trill * std::sin(2 * kPi * (2850 + 60 * std::sin(2 * kPi * 32 * t)) * t);
    });
    return s;
}

bool writeWav(const std::filesystem::path& path, Samples s) {
    double peak = 0;
    for (double x : s)
        peak = std::max(peak, std::abs(x));
    // Scales each sound to the same peak, so levels chosen in the generators matter only relative
    // to each other within one sound. A peak of 2 gives a gain of 0.445; pure silence gets 0
    // instead of a division by zero.
    double gain = peak > 0 ? 0.89 / peak : 0; // about −1 dBFS
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    // Writes the host's byte order, and WAV fields are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // Bytes per second, followed by bytes per frame and bits per sample; all three must change
    // together with the sample format.
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (double x : s) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(x * gain, -1.0, 1.0) * 32767));
        std::fwrite(&v, 2, 1, f);
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::pair<const char*, std::function<Samples()>> bank[] = {
        {"click", click},
        {"start", start},
        {"enem", song},
        {"search", search},
        {"fire1", [] { return gunshot(11, 0.07, 6000); }},
        {"fire2", [] { return gunshot(23, 0.1, 4200); }},
        {"fire", [] { return gunshot(37, 0.085, 5000); }},
        {"hit1", [] { return thud(70, 5); }},
        {"hit2", [] { return thud(50, 6); }},
        {"lose", lose},
        {"win", win},
        {"collect_cube", collectCube},
        {"chime", chime},
        {"jump", [] { return sweep(280, 900, 0.28, 0.5); }},
        {"fall", [] { return sweep(1400, 180, 1.1, 0.45); }},
        {"shatter", shatter},
        {"gong", gong},
        {"marble_throw", marbleThrow},
        {"marble_clack", marbleClack},
        {"kick", [] { return thud(95, 41); }},
        {"throw", [] { return whoosh(43, 0.35, 2500); }},
        {"swish", [] { return whoosh(47, 0.3, 7000); }},
        {"whistle", whistle},
        {"music_menu", menuMusic},
    };
    for (auto& [name, make] : bank) {
        auto path = dir / (std::string(name) + ".wav");
        if (!writeWav(path, make())) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

// Monkey soak: random taps, drags, stick pushes and keys over every scene of
// the build list. The game must neither crash nor trip the sanitizers, and
// its live objects must not keep growing. LS_MONKEY_SECONDS sets the game
// time per scene (short by default; tools/monkey_soak.sh runs a long one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "support/run_binary.h"

namespace ls::test {
namespace monkey_soak_test {

double secondsPerScene() {
    const char* v = std::getenv("LS_MONKEY_SECONDS");
    double s = v ? std::atof(v) : 0;
    return s > 0 ? s : 30;
}

// A script of random input lasting about `seconds` of game time, with a
// census of live objects every second.
std::string monkeyScript(unsigned seed, double seconds) {
    std::mt19937 rng(seed);
    auto real = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(rng); };
    const char* keys[] = {"space", "return", "escape", "left", "right", "up", "down", "w", "a"};
    std::ostringstream s;
    double t = 0, census = 0;
    while (t < seconds) {
        int pick = std::uniform_int_distribution<>(0, 9)(rng);
        double x = real(0, 540), y = real(0, 960);
        if (pick < 5) { // a tap or a drag
            s << "pointer down " << x << " " << y << "\n";
            for (int m = std::uniform_int_distribution<>(0, 4)(rng); m > 0; --m)
                s << "pointer move " << real(0, 540) << " " << real(0, 960) << "\n";
            s << "pointer up " << real(0, 540) << " " << real(0, 960) << "\n";
        } else if (pick < 7) {
            s << "joystick " << real(-1, 1) << " " << real(-1, 1) << "\n";
        } else if (pick < 8) {
            const char* k = keys[std::uniform_int_distribution<>(0, 8)(rng)];
            s << "key down " << k << "\nkey up " << k << "\n";
        }
        double w = real(0.02, 0.6);
        s << "wait " << w << "\n";
        t += w;
        if (t >= census + 1) {
            s << "objects\n";
            census = t;
        }
    }
    s << "objects\nquit\n";
    return s.str();
}

TEST(MonkeySoak, RandomInputOverEverySceneStaysUpAndBounded) {
    std::ifstream in(LS_SOURCE_DIR "/assets/scenes/build.json");
    nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(build.is_object());
    const size_t scenes = build["scenes"].size();
    ASSERT_GT(scenes, 0u);
    const double seconds = secondsPerScene();
    std::string dir = tempDir("monkey");
    for (size_t i = 0; i < scenes; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i) + " " + build["scenes"][i].get<std::string>());
        std::string script = dir + "/s" + std::to_string(i) + ".txt";
        writeFile(script, monkeyScript(static_cast<unsigned>(1000 + i), seconds));
        RunResult r = runGame("--headless --prefs :memory: --scene " + std::to_string(i) +
                              " --seconds " + std::to_string(seconds + 30) + " --script " + script);
        EXPECT_EQ(r.status, 0) << r.output.substr(0, 4000);
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output.substr(0, 4000);
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output.substr(0, 4000);
        // Live objects, per scene shown: a scene may be large, but it must not
        // keep growing while the monkey plays in it.
        std::map<std::string, std::pair<size_t, size_t>> range; // scene: first, largest
        std::string active;
        for (auto& line : r.trace) {
            if (line.value("k", "") == "scene" && line.value("event", "") == "active")
                active = line.value("name", "");
            if (line.value("k", "") != "objects") continue;
            size_t n = line["count"];
            auto [it, fresh] = range.try_emplace(active, n, n);
            it->second.second = std::max(it->second.second, n);
        }
        EXPECT_FALSE(range.empty()) << "the census ran";
        for (auto& [name, r] : range)
            EXPECT_LE(r.second, 2 * r.first + 300) << name << ": from " << r.first << " objects";
    }
}

} // namespace monkey_soak_test
} // namespace ls::test

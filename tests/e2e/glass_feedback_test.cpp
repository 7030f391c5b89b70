// Both glass bridges tell a safe landing at once: a chime and the next
// progress dot lit, together; a breaking landing gets neither.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test::glass_feedback_e2e {
namespace {

// Times of the chimes in trace order. Other operations traced for the same sound are left out, so
// one chime gives one entry.
std::vector<double> chimes(const RunResult& r) {
    std::vector<double> out;
    for (auto& t : r.kind("sound"))
        if (t["op"] == "oneshot" && t["name"] == "chime") out.push_back(t["t"]);
    return out;
}

// When each dot lit, in the order the dots stand.
std::vector<double> dotsLit(const RunResult& r, const std::string& dots, int count) {
    // Dots that stayed dark are dropped rather than kept as -1, so the list's length is the number
    // of dots lit.
    std::vector<double> out;
    for (int i = 1; i <= count; ++i) {
        double t = firstTime(r, "active", "path", dots + "/Dot" + std::to_string(i) + "/Lit");
        if (t >= 0) out.push_back(t);
    }
    return out;
}

TEST(GlassFeedback, EverySafeLandingChimesAndLightsTheNextDot) {
    struct Case {
        const char* scene;
        const char* mode;
        const char* dots;
        int pairs;
        bool crosses;
    } cases[] = {
        {"8", "win", "/Canvas/GamePLay/Progress/Dots", 14, true},
        {"8", "lose", "/Canvas/GamePLay/Progress/Dots", 14, false},
        {"4", "win", "/Canvas/InGamePanel/Progress/Dots", 10, true},
        {"4", "lose", "/Canvas/InGamePanel/Progress/Dots", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.mode);
        RunResult r =
            runGame(std::string("--headless --mute --prefs :memory: --seconds 60 --scene ") +
                    c.scene + " --autoplay " + c.mode);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<double> rang = chimes(r), lit = dotsLit(r, c.dots, c.pairs);
        // The dots are listed by position and the chimes by time, so a dot lit out of turn breaks
        // the equality as surely as a missing one.
        EXPECT_EQ(rang, lit) << "the chime and the dot come on the same frame";
        if (c.crosses) {
            // Together with the equality above this fixes the number of chimes too: 14 on scene 8
            // and 10 on scene 4.
            EXPECT_EQ(static_cast<int>(lit.size()), c.pairs);
        } else {
            EXPECT_LT(static_cast<int>(lit.size()), c.pairs);
            double shattered = firstTime(r, "sound", "name", "shatter");
            // A losing run may have no chime at all, and the loop below would then pass without
            // comparing anything, so the break itself is required first.
            ASSERT_GE(shattered, 0);
            for (double t : rang)
                EXPECT_LT(t, shattered) << "no chime for the landing that breaks";
        }
    }
}

} // namespace
} // namespace ls::test::glass_feedback_e2e

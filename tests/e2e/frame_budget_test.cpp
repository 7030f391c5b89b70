// The frame budget in the real program: F3's overlay, the counters in the
// trace, and every scene of the build list within a phone's draw calls.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/pixels.h"
#include "support/run_binary.h"

namespace ls::test {
namespace frame_budget_e2e {

// The overlay's corner of a 540x960 window (top-left), against the same
// scene without it.
int overlayPixels(const Image& plain, const Image& shot) {
    int n = 0;
    for (int y = 860; y < 950; ++y)
        for (int x = 10; x < 300; ++x)
            if (shot.at(x, y).distance(plain.at(x, y)) > 40) ++n;
    return n;
}

TEST(FrameBudgetOverlay, F3ShowsAndHidesTheCounters) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    std::string dir = tempDir("budget");
    std::string toggle = "key down f3\nwait 0.05\nkey up f3\n";
    // The tug of war's start screen holds still while the overlay comes and goes.
    writeFile(dir + "/s.txt", "wait 1.5\nscreenshot " + dir + "/before.png\n" + toggle +
                                  "wait 1.2\nscreenshot " + dir + "/shown.png\n" + toggle +
                                  "wait 0.2\nscreenshot " + dir + "/hidden.png\nquit\n");
    RunResult r = runGame("--scene 3 --mute --window 540x960 --seconds 6 --prefs :memory: "
                          "--frame-stats --script " +
                          dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    Image before = loadPng(dir + "/before.png");
    const int shown = overlayPixels(before, loadPng(dir + "/shown.png"));
    EXPECT_GT(shown, 2000) << "the panel and its text";
    // The guards at the back of the corner sway a few pixels meanwhile.
    EXPECT_LT(overlayPixels(before, loadPng(dir + "/hidden.png")), shown / 20) << "gone again";

    // Once a second of play, with what a player's device spent.
    auto budget = r.kind("budget");
    ASSERT_GE(budget.size(), 1u);
    for (auto& b : budget) {
        EXPECT_GT(b["fps"].get<double>(), 0) << b;
        EXPECT_LE(b["frameMs"].get<double>(), b["worstMs"].get<double>()) << b;
        EXPECT_GT(b["drawCalls"].get<int>(), 0) << b;
        EXPECT_GT(b["triangles"].get<long long>(), 0) << b;
        EXPECT_GT(b["objects"].get<int>(), 0) << b;
    }
}

// A mid-range phone's safe budget of draw calls and triangles in one frame
// (the shadow pass's included).
constexpr int kDrawCallBudget = 200;
constexpr long long kTriangleBudget = 200000;

std::vector<std::string> buildList() {
    nlohmann::json j;
    std::ifstream(std::string(LS_SOURCE_DIR) + "/assets/scenes/build.json") >> j;
    std::vector<std::string> out;
    for (auto& s : j["scenes"])
        out.push_back(s.get<std::string>());
    return out;
}

class DrawCallWalk : public ::testing::TestWithParam<int> {};

// Each scene played for three seconds (its bot presses start where it has
// one), under the budgets in every frame.
TEST_P(DrawCallWalk, SceneStaysWithinThePhoneBudget) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const int index = GetParam();
    RunResult r = runGame("--scene " + std::to_string(index) +
                          " --mute --window 540x960 --seconds 3 --prefs :memory: --autoplay win "
                          "--frame-stats");
    ASSERT_EQ(r.status, 0) << r.output;
    auto budget = r.kind("budget");
    ASSERT_FALSE(budget.empty()) << "no counters in the trace";
    int most = 0;
    long long mostTriangles = 0;
    for (auto& b : budget) {
        most = std::max(most, b["drawCallsMax"].get<int>());
        mostTriangles = std::max(mostTriangles, b["trianglesMax"].get<long long>());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, kDrawCallBudget) << buildList()[static_cast<size_t>(index)];
    EXPECT_LE(mostTriangles, kTriangleBudget) << buildList()[static_cast<size_t>(index)];
}

INSTANTIATE_TEST_SUITE_P(BuildList, DrawCallWalk,
                         ::testing::Range(0, static_cast<int>(buildList().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string n = buildList()[static_cast<size_t>(i.param)];
                             return n.substr(0, n.find('.'));
                         });

} // namespace frame_budget_e2e
} // namespace ls::test

// A double tap on a navigation button loads once and moves "level" once.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace ls::test {
namespace navigation_test {

struct DoublePress {
    const char* name;
    const char* args;    // where the run starts
    const char* waitFor; // the panel that holds the button
    const char* button;
    int loadsIndex;  // the build index the press loads
    int levelWrites; // "level" writes the press makes
};

class NavigationDoublePress : public ::testing::TestWithParam<DoublePress> {};

TEST_P(NavigationDoublePress, LoadsOnce) {
    const DoublePress& c = GetParam();
    std::string dir = tempDir("navigation");
    writeFile(dir + "/s.txt", std::string("until active ") + c.waitFor + " 100\nwait 0.5\n" +
                                  "click " + c.button + "\nclick " + c.button + "\nclick " +
                                  c.button + "\nwait 4\nquit\n");
    RunResult r = runGame(std::string("--headless --seconds 120 --prefs :memory: ") + c.args +
                          " --script " + dir + "/s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // The first load after the run's own start is the press's; "level"
    // moves in the frame of the press, before or with it.
    double pressedAt = -1;
    int loads = 0, levelWrites = 0;
    for (auto& s : r.kind("scene"))
        if (s["event"] == "load" && s["f"].get<int>() > 0) {
            if (pressedAt < 0) pressedAt = s["t"];
            ++loads;
            EXPECT_EQ(s["index"], c.loadsIndex);
        }
    ASSERT_GE(pressedAt, 0) << "the press loads a scene";
    double arrivedAt = 1e9; // what the next scene writes is its own
    for (auto& s : r.kind("scene"))
        if (s["event"] == "active" && s["t"].get<double>() > pressedAt)
            arrivedAt = std::min(arrivedAt, s["t"].get<double>());
    for (auto& p : r.kind("prefs"))
        if (double t = p["t"]; p["key"] == "level" && t >= pressedAt - 1e-6 && t < arrivedAt)
            ++levelWrites;
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(levelWrites, c.levelWrites);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigationDoublePress,
    ::testing::Values(
        DoublePress{"Play", "", "/Canvas/Menu/PlayButton", "/Canvas/Menu/PlayButton", 1, 0},
        DoublePress{"Next", "--scene 1 --autoplay win", "/Canvas/WinPanel/Card/NextButton",
                    "/Canvas/WinPanel/Card/NextButton", 2, 1},
        DoublePress{"Retry", "--scene 1 --autoplay win", "/Canvas/WinPanel/Card/RetryButton",
                    "/Canvas/WinPanel/Card/RetryButton", 1, 0},
        DoublePress{"Home", "--scene 1 --autoplay lose", "/Canvas/LosePanel/Card/HomeButton",
                    "/Canvas/LosePanel/Card/HomeButton", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace navigation_test
} // namespace ls::test

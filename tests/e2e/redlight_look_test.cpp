// Red light, green light as it shows in a window: what a still screenshot
// cannot tell, two frames apart can.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/pixels.h"
#include "support/run_binary.h"

namespace ls::test {
namespace redlight_look_test {

// Pixels of the coins' yellow in the strip of track that holds them, ahead of
// the player and between the two crowds (a 540x960 window).
int coinPixels(const Image& img) {
    const Rgb floor = img.at(200, 640);
    return img.countUnlike(240, 540, 300, 775, floor, 40);
}

// The coins turn about an axis in their face, as a pickup coin does: a
// quarter turn later the area the camera sees has shrunk or grown.
TEST(RedLightLook, CoinsVisiblyTurn) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    std::string dir = tempDir("redlightlook");
    // Five frames a quarter of a second apart: the coin turns 30 degrees
    // between two of them, so they span face-on to edge-on.
    std::string script = "wait 0.3\nclick /Canvas/StartPanel/Card/StartButton\nwait 1\n";
    for (int i = 0; i < 5; ++i)
        script += "screenshot " + dir + "/" + std::to_string(i) + ".png\nwait 0.25\n";
    writeFile(dir + "/s.txt", script + "quit\n");
    RunResult r = runGame(
        "--scene 1 --mute --window 540x960 --seconds 8 --prefs :memory: --script " + dir + "/s.txt",
        false);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i)
        counts.push_back(coinPixels(loadPng(dir + "/" + std::to_string(i) + ".png")));
    auto [lo, hi] = std::minmax_element(counts.begin(), counts.end());
    std::string seen;
    for (int c : counts)
        seen += std::to_string(c) + " ";
    ASSERT_GT(*hi, 300) << "coins are in view: " << seen;
    EXPECT_GT(*hi - *lo, *hi / 5) << "coin pixels over a turn: " << seen;
}

} // namespace redlight_look_test
} // namespace ls::test

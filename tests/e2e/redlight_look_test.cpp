// Red light, green light as it shows in a window: what a still screenshot
// cannot tell, two frames apart can.
#include <gtest/gtest.h>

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
    writeFile(dir + "/s.txt", "wait 0.3\nclick /Canvas/StartPanel/Card/StartButton\nwait 1\n"
                              "screenshot " +
                                  dir + "/a.png\nwait 0.75\nscreenshot " + dir + "/b.png\nquit\n");
    RunResult r = runGame(
        "--scene 1 --mute --window 540x960 --seconds 5 --prefs :memory: --script " + dir + "/s.txt",
        false);
    ASSERT_EQ(r.status, 0) << r.output;
    int a = coinPixels(loadPng(dir + "/a.png"));
    int b = coinPixels(loadPng(dir + "/b.png"));
    ASSERT_GT(std::max(a, b), 300) << "coins are in view";
    EXPECT_GT(std::abs(a - b), std::max(a, b) / 3)
        << "coin pixels a quarter turn apart: " << a << ", " << b;
}

} // namespace redlight_look_test
} // namespace ls::test

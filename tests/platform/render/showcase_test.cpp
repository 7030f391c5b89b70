// The real program draws the showcase scene; its screenshot is checked where
// the scene's objects project.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/pixels.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace ls {
namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const std::string& env, const std::string& args) {
    std::string cmd = env + " " + LS_BINARY + " --prefs :memory: " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        r.output += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Our own error lines start a line with "error: "; system libraries (ALSA,
// Wayland) print their own noise, which is not ours to count.
int countErrors(const std::string& out) {
    int n = 0;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, 7, "error: ") == 0 &&
            out.compare(start, 22, "error: XDG_RUNTIME_DIR") != 0)
            ++n;
        start = end + 1;
    }
    return n;
}

TEST(Showcase, ScreenshotShowsTheSceneWhereItProjects) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    std::string shot = (std::filesystem::temp_directory_path() / "ls_showcase_test.png").string();
    std::filesystem::remove(shot);
    GameRun r = runGame("", "--scene showcase --frames 20 --window 540x960 --screenshot " + shot);
    ASSERT_EQ(r.status, 0) << r.output;
    test::Image img = test::loadPng(shot);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    // The same scene, headless, tells where things project.
    test::TestWorld tw;
    tw.input().screenSize = {540, 960};
    ASSERT_TRUE(tw.fromJson(readFile(std::string(LS_SOURCE_DIR) + "/assets/scenes/showcase.json")));
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    auto project = [&](Vec3 p) { return Vec2(cam->worldToScreenPoint(p)); };

    // Sky where nothing is: the top of the screen, bluish like the clear colour.
    test::Rgb sky = img.at(270, 950);
    EXPECT_GT(sky.b, sky.r + 30) << "sky";

    // The rig's shirt at the torso's projected centre.
    GameObject* torso = tw.world().findPath("/Rig/Hips/Torso/Mesh");
    ASSERT_TRUE(torso);
    test::Rgb shirt = img.at(project(torso->transform().position()));
    test::Rgb want = test::toRgb(torso->getComponent<MeshRenderer>()->drawnMaterial().color);
    EXPECT_GT(shirt.g, shirt.r + 60)
        << "teal shirt: " << shirt.r << "," << shirt.g << "," << shirt.b;
    EXPECT_LT(shirt.distance(want), 150);

    // The pane over the floor: tinted towards the glass, unlike the floor beside it.
    GameObject* pane = tw.world().findPath("/Pane");
    ASSERT_TRUE(pane);
    Vec3 lowOnPane = pane->transform().transformPoint({0, -0.3f, -0.5f});
    Vec2 p = project(lowOnPane);
    test::Rgb through = img.at(p), beside = img.at(p + Vec2(-120, 0));
    EXPECT_GT(beside.distance(through), 12) << "the pane changes what is behind it";
    EXPECT_GT(through.b - through.r, beside.b - beside.r) << "blended towards the glass's blue";

    // The 3D label above the rig has text pixels (white fill, dark rim) in its box.
    GameObject* label = tw.world().findPath("/Label");
    Vec2 lc = project(label->transform().position());
    int whiteish = 0, darkish = 0;
    for (int y = static_cast<int>(lc.y) - 15; y < lc.y + 15; ++y)
        for (int x = static_cast<int>(lc.x) - 100; x < lc.x + 100; ++x) {
            test::Rgb c = img.at(x, y);
            if (c.r > 235 && c.g > 235 && c.b > 235) ++whiteish;
            if (c.r < 110 && c.g < 110 && c.b < 110) ++darkish;
        }
    EXPECT_GT(whiteish, 150);
    EXPECT_GT(darkish, 50);

    // The strength bar is filled to 0.5: its left half shows the fill colour,
    // its right half the dark track.
    tw.step(1);
    GameObject* fill = tw.world().findPath("/Canvas/StrengthBar/Track/Fill");
    ASSERT_TRUE(fill);
    Rect bar = fill->getComponent<RectTransform>()->rect();
    float midY = bar.y + bar.h * 0.5f;
    test::Rgb left = img.at(Vec2(bar.x + bar.w * 0.2f, midY)),
              right = img.at(Vec2(bar.x + bar.w * 0.8f, midY));
    EXPECT_GT(left.r, left.b + 60) << "filled part: " << left.r << "," << left.g << "," << left.b;
    EXPECT_LT(right.r, 90) << "empty part: " << right.r << "," << right.g << "," << right.b;
}

// Whatever SDL would fall back on, a windowed run with no display to show
// it on says so and fails, rather than playing in a window nobody sees.
TEST(Showcase, NoDisplayIsOneClearErrorAndAFailedRun) {
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4917",
                            "env -u SDL_VIDEODRIVER DISPLAY=:4917 WAYLAND_DISPLAY=ls-none"}) {
        GameRun r = runGame(env, "--scene showcase --frames 2 --mute");
        EXPECT_EQ(r.status, 1) << env;
        EXPECT_NE(r.output.find("no display"), std::string::npos) << env << ": " << r.output;
        EXPECT_NE(r.output.find("use --headless"), std::string::npos) << env << ": " << r.output;
        EXPECT_EQ(countErrors(r.output), 2)
            << env << ": the window's line and the engine's start-up line:\n"
            << r.output;
    }
}

// No sound card (here a card that does not exist): one line, and the run
// plays on; ALSA's and OpenAL's own lines go to the trace only.
TEST(Showcase, NoSoundCardIsOneLine) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    const char* env = "ALSOFT_DRIVERS=alsa ALSA_CARD=ls_no_such_card LASTSTANDING_OFFSCREEN=1";
    GameRun r = runGame(env, "--scene showcase --frames 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "warning: no audio device; playing without sound\n");
    GameRun verbose = runGame(env, "--scene showcase --frames 2 --verbose");
    EXPECT_NE(verbose.output.find("audio: ALSA: "), std::string::npos) << verbose.output;
}

TEST(Showcase, HeadlessNeedsNoDisplay) {
    GameRun r =
        runGame("env -u DISPLAY SDL_VIDEODRIVER=x11", "--scene showcase --headless --frames 5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(countErrors(r.output), 0) << r.output;
}

TEST(Showcase, AnOldGlIsOneClearError) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    GameRun r =
        runGame("MESA_GL_VERSION_OVERRIDE=3.0 SDL_VIDEODRIVER=x11", "--scene showcase --frames 2");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("3.3"), std::string::npos) << r.output;
}

} // namespace
} // namespace ls

// Every scene of the build list drawn on desktop GL 3.3 and on OpenGL ES 3.0
// from the same shader source: the two frames match. Frames are stepped at
// a fixed time, so both runs show the same moment.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/render_module.h"
#include "support/pixels.h"
#include "support/test_world.h"

namespace ls::test {
namespace contexts_e2e {

int sceneCount() {
    nlohmann::json j;
    std::ifstream(std::string(LS_SOURCE_DIR) + "/assets/scenes/build.json") >> j;
    return static_cast<int>(j["scenes"].size());
}

Image sceneFrame(int index, bool gles, std::string& renderer) {
    TestWorld tw([&](EngineOptions& o) {
        o.headless = false;
        o.gles = gles;
        o.noFirstScene = false;
        o.scene = std::to_string(index);
        o.mute = true;
        o.windowWidth = 270;
        o.windowHeight = 480;
        // Coarse frames: the same moment in both runs, a sixth of the frames
        // for the software renderer to draw.
        o.dt = 0.1;
    });
    if (!RenderModule::instance()) return {};
    renderer = RenderModule::instance()->window().gles() ? "gles" : "desktop";
    tw.simulate(1.5f);
    return grabFrame();
}

class BothContexts : public ::testing::TestWithParam<int> {};

TEST_P(BothContexts, SceneLooksTheSame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    std::string desktopName, glesName;
    Image desktop = sceneFrame(GetParam(), false, desktopName);
    Image gles = sceneFrame(GetParam(), true, glesName);
    ASSERT_EQ(desktopName, "desktop");
    ASSERT_EQ(glesName, "gles");
    ASSERT_FALSE(desktop.empty());
    ASSERT_EQ(gles.width, desktop.width);
    ASSERT_EQ(gles.height, desktop.height);
    // Rounding may differ along edges; a wrong shader or state would not
    // stay within a few pixels in a thousand.
    EXPECT_LE(gles.countUnlike(desktop, 24), desktop.width * desktop.height / 200);
}

INSTANTIATE_TEST_SUITE_P(BuildList, BothContexts, ::testing::Range(0, sceneCount()));

} // namespace contexts_e2e
} // namespace ls::test

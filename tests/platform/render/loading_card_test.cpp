// The loading card: the first frame a start shows, before any 3D program is
// built, and how it looks; then the menu's programs in the order it draws.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/render/loading_card.h"
#include "platform/render/render_module.h"
#include "support/pixels.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace ls {
namespace {

TEST(LoadingCard, ShownBeforeAny3DProgramAndTheMenuAfterAll) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    const std::string dir = test::tempDir("card");
    test::RunResult r =
        test::runGameAfter("export LASTSTANDING_OFFSCREEN=1 XDG_CACHE_HOME='" + dir + "'",
                           "--prefs :memory: --frames 1 --mute --verbose", false);
    ASSERT_EQ(r.status, 0) << r.output;
    // The moments in the order they came, with each program built.
    std::vector<std::string> seen;
    std::istringstream in(r.output);
    for (std::string l; std::getline(in, l);) {
        for (const char* head : {"render: first frame presented", "render: menu ready"})
            if (l.rfind(head, 0) == 0) seen.push_back(head);
        if (l.rfind("renderer: program ", 0) == 0) {
            std::string name = l.substr(18);
            seen.push_back(name.substr(
                0, name.rfind(name.ends_with(" compiled") ? " compiled" : " from the")));
        }
    }
    const std::vector<std::string> expected = {
        "draw2d", // the card's own
        "render: first frame presented",
        "depth", // the menu's: shadow map, lit meshes, the resolve into the window
        "lit shadowed",
        "resolve",
        "render: menu ready",
    };
    EXPECT_EQ(seen, expected) << r.output;
}

// The card drawn into the window at half way, read back before it is shown.
TEST(LoadingCard, TitleAndHalfFullBarInTheMenusColours) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    constexpr int kW = 540, kH = 960;
    test::TestWorld tw([](EngineOptions& o) {
        o.headless = false;
        o.windowWidth = kW;
        o.windowHeight = kH;
    });
    RenderModule& m = *RenderModule::instance();
    const Vec2 size = m.window().drawableSize();
    ASSERT_EQ(size, Vec2(kW, kH));
    m.renderer().drawCard(size, LoadingCard::build(size, 0.5f), LoadingCard::kBackground);
    const test::Image shown = test::grabWindow();
    const test::Rgb sky = test::toRgb(LoadingCard::kBackground);
    EXPECT_EQ(shown.at(5, 5).distance(sky), 0);
    EXPECT_EQ(shown.at(kW - 5, kH - 5).distance(sky), 0);
    // The bar runs 300 pixels across the middle, 40 below it: teal to half
    // way, the dark track after.
    const int barY = kH / 2 - 40 + 8;
    EXPECT_LE(shown.at(kW / 2 - 100, barY).distance({0x17, 0xb3, 0xa3}), 6);
    EXPECT_LE(shown.at(kW / 2 + 100, barY).distance({0x2d, 0x2f, 0x3d}), 6);
    // The title: white glyphs on the dark pill above.
    int white = 0;
    for (int x = kW / 2 - 240; x < kW / 2 + 240; ++x)
        white += shown.at(x, kH / 2 + 55).distance({255, 255, 255}) <= 30;
    EXPECT_GT(white, 20) << "the title's glyphs";
}

} // namespace
} // namespace ls

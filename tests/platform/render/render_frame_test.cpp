// Frames drawn in a real window (Xvfb in CI), read back pixel by pixel, on
// desktop GL and on OpenGL ES 3.0 alike.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/render/draw2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/render/text_mesh.h"
#include "support/pixels.h"
#include "support/test_world.h"

namespace ls {
namespace {

// The tests below use fixed pixel coordinates that fit this window size. Its centre is (135, 240),
// and y counts up from the bottom.
constexpr int kW = 270, kH = 480;
const Color kClear{0.2f, 0.3f, 0.4f, 1};

// The parameter: true for an OpenGL ES 3.0 context.
class RenderFrame : public ::testing::TestWithParam<bool> {
protected:
    // A skip or a failed assertion in here keeps the test's own body from running, so the bodies
    // use tw without checking it. After a skip tw is still null.
    void SetUp() override {
        if (!test::haveDisplay()) GTEST_SKIP() << "no display";
        tw = std::make_unique<test::TestWorld>([](EngineOptions& o) {
            o.headless = false;
            o.gles = GetParam();
            o.windowWidth = kW;
            o.windowHeight = kH;
        });
        ASSERT_TRUE(RenderModule::instance());
        GameObject* cam = tw->create("Main Camera");
        auto* c = cam->addComponent<Camera>();
        // One flat colour instead of a sky, so that a background pixel can be recognised by
        // comparing it with kClear.
        c->clearWithSky = false;
        c->backgroundColor = kClear;
    }
    // Advances the world by one step and reads the result back. Objects and 2D items have to be
    // set up before the call to be in the picture.
    test::Image frame() {
        tw->step();
        return test::grabFrame();
    }
    // Puts a quad, scaled to 2, at the given place. Yaw is in degrees: at 0 its front is towards
    // the camera, at 180 its back.
    GameObject* quad(const std::string& material, Vec3 at, float yaw = 0) {
        GameObject* g = tw->create("Quad");
        g->transform().setPosition(at);
        g->transform().setLocalScale(Vec3(2));
        g->transform().setEulerAngles({0, yaw, 0});
        auto* r = g->addComponent<MeshRenderer>();
        r->mesh = Meshes::primitive("quad");
        r->setMaterial(Materials::find(material));
        return g;
    }
    std::unique_ptr<test::TestWorld> tw;
};

TEST_P(RenderFrame, EmptySceneShowsTheClearColour) {
    test::Image img = frame();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    EXPECT_EQ(img.countUnlike(0, 0, kW, kH, test::toRgb(kClear), 3), 0);
}

TEST_P(RenderFrame, FacesTowardsTheCameraDrawAndTurnedAwayAreCulled) {
    struct Case {
        float yaw;
        bool visible;
    } cases[] = {{0, true}, {180, false}, {30, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        GameObject* g = quad("red", {0, 0, 4}, c.yaw);
        test::Image img = frame();
        // A colour distance of 30 from the background tells drawn from not drawn without fixing
        // the exact shade that lighting gives the quad.
        bool drawn = img.at(kW / 2, kH / 2).distance(test::toRgb(kClear)) > 30;
        EXPECT_EQ(drawn, c.visible);
        // The quad must go before the next case. If the one at yaw 0 stayed, the centre would
        // still be covered when the one at yaw 180 is expected to vanish.
        tw->world().destroyImmediate(g);
    }
}

TEST_P(RenderFrame, TransparentsBlendBackToFrontWhateverTheirOrder) {
    test::Rgb seen[2];
    // Pass 0 creates the near pane first and pass 1 the far one. The centre pixel has to come out
    // the same both times.
    for (int order = 0; order < 2; ++order) {
        std::vector<GameObject*> made;
        auto near = [&] {
            GameObject* g = quad("glass", {0, 0, 3});
            // Both panes start from the same named material, so each sets its tint through its own
            // renderer and the two colours must stay apart.
            g->getComponent<MeshRenderer>()->material().color = Color(1, 0, 0, 0.6f);
            made.push_back(g);
        };
        auto far = [&] {
            GameObject* g = quad("glass", {0, 0, 6});
            g->getComponent<MeshRenderer>()->material().color = Color(0, 0, 1, 0.6f);
            made.push_back(g);
        };
        if (order == 0)
            near(), far();
        else
            far(), near();
        seen[order] = frame().at(kW / 2, kH / 2);
        for (auto* g : made)
            tw->world().destroyImmediate(g);
    }
    EXPECT_LE(seen[0].distance(seen[1]), 6);
    // Unlit arithmetic shows the margin. Blue over the clear colour gives (0.08, 0.12, 0.76), and
    // red over that gives about (0.63, 0.05, 0.30). In the wrong order blue would end at 0.66 and
    // red at 0.27.
    EXPECT_GT(seen[0].r, seen[0].b) << "the near red pane is on top";
    // With the near pane alone blue would be 0.4 * 0.4 = 0.16, about 41 of 255, which is below the
    // limit of 51.
    EXPECT_GT(seen[0].b, test::toRgb(kClear).b / 2) << "the far pane shows through";
}

// One mesh of two sub-meshes (left and right halves), one material each; a
// faded slot fades only its own half.
TEST_P(RenderFrame, EachSubMeshDrawsWithItsOwnMaterial) {
    auto mesh = std::make_shared<Mesh>();
    auto half = [&](float x0, float x1) { // two triangles facing the camera
        // The corners run clockwise as the camera sees them. The opposite winding would turn the
        // face away, and it would be culled.
        mesh->addTriangle({x0, -1, 0}, {x0, 1, 0}, {x1, 1, 0});
        mesh->addTriangle({x0, -1, 0}, {x1, 1, 0}, {x1, -1, 0});
    };
    half(-1, 0);
    half(0, 1);
    // Each pair is a start and a count. A half adds two triangles, six corners, so the second half
    // starts at 6.
    mesh->subMeshes = {{0, 6}, {6, 6}};
    mesh->changed();
    GameObject* g = tw->create("Split");
    g->transform().setPosition({0, 0, 4});
    auto* r = g->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->setMaterials({Materials::find("red"), Materials::find("green")});
    test::Image img = frame();
    test::Rgb left = img.at(kW / 4, kH / 2), right = img.at(3 * kW / 4, kH / 2);
    EXPECT_GT(left.r, left.g + 60) << "left half red";
    EXPECT_GT(right.g, right.r + 60) << "right half green";

    // Only slot 1 is altered. The last check compares the red half with the pixel taken from the
    // first frame, so a change that leaked into slot 0 would show.
    Material& green = r->material(1);
    green.setMode(RenderMode::Fade);
    green.setAlpha(0);
    img = frame();
    EXPECT_LE(img.at(3 * kW / 4, kH / 2).distance(test::toRgb(kClear)), 3) << "faded out";
    EXPECT_LE(img.at(kW / 4, kH / 2).distance(left), 3) << "the red half stays";
}

TEST_P(RenderFrame, FilledBarCoversItsFractionAndShapesKeepTheirOutline) {
    const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    auto& l = Draw2D::screen(0);
    l.image({40, 200, 180, 30}, grey);
    // Same rectangle as the grey one and added after it, so the red covers it. Half of 180 is 90
    // pixels, which puts the border at x = 130; the loops below stay two pixels away from it.
    auto& fill = l.image({40, 200, 180, 30}, red);
    fill.filled = true;
    fill.fillAmount = 0.5f;
    // This box spans y 260 to 360. A quarter filled from the top covers 335 to 360, so the samples
    // at 350 and 320 fall on either side of the border.
    auto& v = l.image({40, 260, 30, 100}, red);
    v.filled = true;
    v.fillMethod = FillMethod::Vertical;
    v.fillAmount = 0.25f;
    v.fillOrigin = 1; // from the top
    auto& over = l.image({100, 260, 30, 30}, red);
    over.filled = true;
    over.fillAmount = 3; // clamped to 1
    auto& c = l.image({160, 300, 60, 60}, white);
    c.shape = ImageShape::Circle;
    test::Image img = frame();

    for (int x = 42; x < 128; ++x)
        EXPECT_LE(img.at(x, 215).distance(test::toRgb(red)), 3) << x;
    for (int x = 132; x < 218; ++x)
        EXPECT_LE(img.at(x, 215).distance(test::toRgb(grey)), 3) << x;
    EXPECT_LE(img.at(55, 350).distance(test::toRgb(red)), 3) << "top quarter filled";
    EXPECT_LE(img.at(55, 320).distance(test::toRgb(kClear)), 3) << "below it is empty";
    // Two pixels inside the far corner (130, 290), which is red only if the whole box is filled.
    EXPECT_LE(img.at(128, 288).distance(test::toRgb(red)), 3);
    EXPECT_LE(img.at(190, 330).distance(test::toRgb(white)), 3);
    // The circle has its centre at (190, 330) and a radius of 30. This point is about 40 away from
    // the centre, though still inside the box.
    EXPECT_LE(img.at(162, 302).distance(test::toRgb(kClear)), 3) << "a circle leaves its corners";
}

TEST_P(RenderFrame, TextDrawsInsideItsBox) {
    Draw2D::screen(0).text({40, 100, 190, 60}, "Hello 42", 36, Color::white());
    test::Image img = frame();
    test::Rgb bg = test::toRgb(kClear);
    // The region is given by two corners, so the box of 190 by 60 at (40, 100) ends at (230, 160).
    EXPECT_GT(img.countUnlike(40, 100, 230, 160, bg, 40), 200);
    // Nothing may be drawn above or below the box, with five pixels of slack. The strips to its
    // left and right are not checked.
    EXPECT_EQ(img.countUnlike(0, 165, kW, kH, bg, 3), 0);
    EXPECT_EQ(img.countUnlike(0, 0, kW, 95, bg, 3), 0);
}

TEST_P(RenderFrame, TextMeshShowsAtItsPlace) {
    GameObject* g = tw->create("Label");
    g->transform().setPosition({0, 0, 5});
    auto* t = g->addComponent<TextMesh>();
    t->text = "123";
    t->characterSize = 1;
    test::Image img = frame();
    test::Rgb bg = test::toRgb(kClear);
    EXPECT_GT(img.countUnlike(kW / 2 - 40, kH / 2 - 30, kW / 2 + 40, kH / 2 + 30, bg, 40), 100);
    EXPECT_EQ(img.countUnlike(0, 0, kW, kH / 4, bg, 3), 0);
}

// The window shows the frame screenshots read: the multisampled frame is
// resolved one way into the window and another into the readable copy.
TEST_P(RenderFrame, WindowShowsTheFrameScreenshotsRead) {
    quad("red", {0, 0, 4}, 30); // slanted edges: the samples differ there
    tw->step();
    // Queued after the step, so the explicit draw below is the one that has to include it.
    Draw2D::screen(0).text({40, 100, 190, 60}, "Hello 42", 36, Color::white());
    RenderModule& m = *RenderModule::instance();
    m.draw();
    test::Image read = test::grabFrame();
    // The frame is read before this call and the window after it, so both images come from the
    // same draw.
    m.renderer().present(m.window().drawableSize());
    test::Image shown = test::grabWindow();
    // Every fourth byte is alpha. It is set to opaque so that only colour can make the two images
    // differ.
    for (size_t i = 3; i < shown.rgba.size(); i += 4)
        shown.rgba[i] = 255;
    EXPECT_EQ(shown.countUnlike(read, 2), 0);
    // Two blank images would also agree, so this makes sure that something was drawn.
    EXPECT_GT(shown.countUnlike(0, 0, kW, kH, test::toRgb(kClear), 40), 1000) << "drawn";
}

// Each test runs twice, once per context kind, and the name tells which one failed.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderFrame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "gles" : "desktop";
                         });

} // namespace
} // namespace ls

// The shipped tap bridge before play: every panel of the blinking path is
// in view at once, big enough to read, and clear of the start card and its
// START, so the path can be learnt from the first frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace game::tap_blink_view_test {
namespace {
using namespace ls;

// Half a 1080-wide phone's 60 units: about 4 mm a side.
constexpr float kLeastPixels = 28;

// A panel's top face on screen.
Rect faceOnScreen(Camera& cam, Transform& panel) {
    Vec3 c = panel.position(), s = panel.lossyScale() * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float dx : {-s.x, s.x})
        for (float dz : {-s.z, s.z}) {
            Vec3 p = cam.worldToScreenPoint(c + Vec3(dx, s.y, dz));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlassTapScene, TheWholeBlinkingPathIsInViewAndReadable) {
    test::TestWorld tw;
    tw.input().screenSize = {540, 960};
    const auto build = sceneManager().buildList();
    auto scene = std::find_if(build.begin(), build.end(),
                              [](const SceneInfo& s) { return s.name == "glassbridge_tap"; });
    ASSERT_NE(scene, build.end());
    ASSERT_TRUE(sceneManager().loadNow(*scene));
    tw.step(2);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    std::vector<Rect> over;
    for (const char* path : {"/Canvas/TapToStart/Card", "/Canvas/TapToStart/TapHint"}) {
        GameObject* g = tw.world().findPath(path);
        ASSERT_NE(g, nullptr) << path;
        over.push_back(g->getComponent<RectTransform>()->rect());
    }
    int panels = 0;
    for (const char* column : {"/LeftCubes", "/RightCubes"})
        for (Transform* panel : tw.world().findPath(column)->transform().children()) {
            SCOPED_TRACE(panel->gameObject().path());
            Rect r = faceOnScreen(*cam, *panel);
            EXPECT_GE(std::min(r.w, r.h), kLeastPixels) << r.w << " x " << r.h << " pixels";
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 540 && r.y + r.h <= 960)
                << "off screen";
            for (const Rect& o : over)
                EXPECT_FALSE(meet(r, o)) << "under the start card";
            ++panels;
        }
    EXPECT_EQ(panels, 28);
}

} // namespace
} // namespace game::tap_blink_view_test

// Touch targets: every button of every scene of the build list, shown or
// not, is at least 130 reference units (about 9 mm on a 6-inch phone at
// the 1080x1920 reference) in both directions, and none lies under the
// banner at the bottom of the screen, where a tap would be an ad click.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/services/banner_view.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/number_pad.h"
#include "platform/ui/pause.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "support/test_world.h"

namespace ls::test {
namespace button_size_test {

constexpr float kMinSize = 130;

// An element's size in canvas units, worked out from its canvas down, so
// elements of hidden panels (never laid out) are measured too.
Vec2 sizeInCanvas(GameObject& obj) {
    std::vector<GameObject*> chain;
    for (Transform* t = &obj.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    Vec2 size{0, 0};  // in the parent's own units
    Vec2 scale{1, 1}; // of every element above, which shrinks or grows all below it
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& g = **it;
        auto* rt = g.getComponent<RectTransform>();
        if (auto* c = g.getComponent<Canvas>(); c && it == chain.rbegin()) {
            size = c->renderMode == CanvasRenderMode::ScreenSpace ? c->referenceResolution
                   : rt                                           ? rt->sizeDelta
                                                                  : Vec2{0, 0};
            continue;
        }
        if (rt) size = (rt->anchorMax - rt->anchorMin) * size + rt->sizeDelta;
        Vec3 s = g.transform().localScale();
        scale *= Vec2{std::abs(s.x), std::abs(s.y)};
    }
    return size * scale;
}

std::vector<std::string> smallButtons(World& w) {
    std::vector<std::string> out;
    for (Button* b : w.findObjectsOfType<Button>(true)) {
        Vec2 s = sizeInCanvas(b->gameObject());
        // A level that offers no such button keeps the object its partners
        // look up, with nothing on screen and nothing to press.
        if (!b->interactable && (s.x <= 0 || s.y <= 0)) continue;
        if (s.x + 0.01f < kMinSize || s.y + 0.01f < kMinSize)
            out.push_back(b->gameObject().path() + " is " + std::to_string(int(s.x)) + " x " +
                          std::to_string(int(s.y)));
    }
    return out;
}

// An element's rectangle on screen as its screen canvas lays it out, hidden
// panels included; nothing for elements of world canvases.
std::optional<Rect> screenRect(GameObject& obj) {
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    for (Transform* t = &obj.transform(); t && !canvas; t = t->parent()) {
        chain.push_back(&t->gameObject());
        canvas = t->gameObject().getComponent<Canvas>();
    }
    if (!canvas || canvas->renderMode != CanvasRenderMode::ScreenSpace) return std::nullopt;
    UiFrame f = canvas->rootFrame();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        f = UiModule::frameIn(**it, f);
    return f.rect();
}

// The banner the game shows: the standard size, at the bottom edge.
Rect bannerRect(Vec2 screen) {
    return BannerView::area(AdSize::banner(), AdPosition::Bottom, screen);
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<std::string> buttonsUnderTheBanner(World& w) {
    std::vector<std::string> out;
    const Rect banner = bannerRect(Input::screenSize());
    for (Button* b : w.findObjectsOfType<Button>(true)) {
        auto r = screenRect(b->gameObject());
        if (!r || r->w <= 0 || r->h <= 0) continue;
        if (overlaps(*r, banner))
            out.push_back(b->gameObject().path() + " reaches down to y " +
                          std::to_string(int(r->y)));
    }
    return out;
}

TEST(ButtonSizes, EveryButtonOfEverySceneIsAThumbWideAndClearOfTheBanner) {
    TestWorld tw;
    tw.input().screenSize = {1080, 1920};
    const auto build = sceneManager().buildList();
    ASSERT_FALSE(build.empty());
    for (const SceneInfo& scene : build) {
        SCOPED_TRACE(scene.name);
        ASSERT_TRUE(sceneManager().loadNow(scene));
        tw.step(2);
        for (auto& small : smallButtons(tw.world()))
            ADD_FAILURE() << scene.name << ": " << small;
        for (auto& under : buttonsUnderTheBanner(tw.world()))
            ADD_FAILURE() << scene.name << ": " << under;
    }
    // The engine's own pause screen, over the last challenge.
    Pause::pause("test");
    tw.step();
    for (auto& small : smallButtons(tw.world()))
        ADD_FAILURE() << small;
    for (auto& under : buttonsUnderTheBanner(tw.world()))
        ADD_FAILURE() << under;
    Pause::resume();
}

TEST(ButtonSizes, TheNumberPadsKeysAreClearOfTheBannerAtEveryScreenShape) {
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1080, 2400}, Vec2{1920, 1080}}) {
        const Rect banner = bannerRect(screen);
        for (const NumberPad::Key& k : NumberPad::keys(screen))
            EXPECT_FALSE(overlaps(k.rect, banner))
                << k.label << " at " << screen.x << "x" << screen.y << " reaches down to y "
                << k.rect.y << ", the banner's top is " << banner.y + banner.h;
    }
}

TEST(ButtonSizes, TheWalkMeasuresStretchedAndScaledButtons) {
    TestWorld tw;
    tw.fromJson(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Panel", "scale": [0.5, 0.5, 1],
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [0, 0]}],
          "children": [
            {"name": "Wide", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                                            {"type": "Button"}]},
            {"name": "Thin", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                "anchorMax": [1, 0], "sizeDelta": [0, 200]}, {"type": "Button"}]},
            {"name": "Gone", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                {"type": "Button", "interactable": false}]}]}]})");
    tw.step();
    auto small = smallButtons(tw.world());
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0], "/Canvas/Panel/Thin is 540 x 100");
}

} // namespace button_size_test
} // namespace ls::test

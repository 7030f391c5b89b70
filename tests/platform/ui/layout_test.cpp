// Layout of rect transforms: anchors, pivots and sizes at several window
// sizes, the Transform kept in step, and world canvases' list mapping.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/draw2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace ls::test {
namespace {

// Compares within a hundredth of a pixel, because the expected values come from float products
// with scales such as 0.5625.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// Writes a vector as a JSON array for the scene text: (0.5, 1) becomes [0.500000, 1.000000].
std::string vec(Vec2 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]";
}

using UiLayout = UiTest;

TEST_F(UiLayout, AnchorsAndPivotPlaceElementsAtEveryWindowSize) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        // Expected screen rectangle for a window W×H at s pixels per unit.
        std::function<Rect(float W, float H, float s)> want;
    };
    // Positions and sizes are in canvas units and the expected rectangles in pixels, hence the
    // factor s. Screen y grows upward from the bottom edge, and x, y of a rectangle are its lower
    // left corner.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         [](float W, float H, float s) {
             return Rect{W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s};
         }},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {100, 50},
         [](float, float, float s) {
             return Rect{20 * s, 30 * s, 100 * s, 50 * s};
         }},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         [](float W, float H, float s) {
             // The pivot is the element's own top-right corner and lies 10 units inside the
             // window's corner; its 100 units of size put the lower left corner 110 units in.
             return Rect{W - 110 * s, H - 110 * s, 100 * s, 100 * s};
         }},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         [](float W, float H, float s) {
             // Between spread anchors sizeDelta is added to the anchored span, so -40 leaves W -
             // 40 * s. The centred pivot splits the loss into 20 units on each side.
             return Rect{20 * s, 20 * s, W - 40 * s, H - 40 * s};
         }},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 120},
         [](float W, float, float s) {
             // The anchors are spread in x only: the width is the window's plus 0, while the
             // height is the plain sizeDelta of 120.
             return Rect{0, 0, W, 120 * s};
         }},
        {"top centre, pivot above the middle",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 0.75f},
         {0, -200},
         {400, 80},
         [](float W, float H, float s) {
             // The pivot is 200 units below the top edge and three quarters up the 80-unit height,
             // so the bottom edge lies another 60 units down.
             return Rect{W / 2 - 200 * s, H - 200 * s - 60 * s, 400 * s, 80 * s};
         }},
    };
    // s is the smaller of w / 1080 and h / 1920. 1080×1080 gives min(1, 0.5625) = 0.5625, and
    // 2160×1920 gives min(2, 1) = 1.
    struct Screen {
        float w, h, s;
    };
    // Portrait at reference and half size; square (height decides); wide (height decides).
    const Screen screens[] = {
        {1080, 1920, 1}, {540, 960, 0.5f}, {1080, 1080, 0.5625f}, {2160, 1920, 1}};

    for (const Case& c : cases) {
        std::string json = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "E", "components": [{"type": "RectTransform", "anchorMin": )" +
                           vec(c.anchorMin) + R"(, "anchorMax": )" + vec(c.anchorMax) +
                           R"(, "pivot": )" + vec(c.pivot) + R"(, "anchoredPosition": )" +
                           vec(c.pos) + R"(, "sizeDelta": )" + vec(c.size) +
                           R"(}, {"type": "Image"}]}]})";
        GameObject* canvas = build(json);
        ASSERT_NE(canvas, nullptr);
        // The same canvas goes through all four sizes without being rebuilt, so a layout worked
        // out once and kept would fail from the second size on.
        for (const Screen& sc : screens) {
            setScreen(sc.w, sc.h);
            tw->step();
            expectRect(at<RectTransform>("/Canvas/E")->rect(), c.want(sc.w, sc.h, sc.s),
                       std::string(c.name) + " at " + std::to_string(int(sc.w)) + "x" +
                           std::to_string(int(sc.h)));
        }
        // The next case builds another /Canvas and looks its element up by path, so the old one
        // has to be gone at once.
        tw->world().destroyImmediate(canvas);
    }
}

TEST_F(UiLayout, ChildrenLayOutInsideTheirParentsRectangle) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "scale": [2, 2, 1], "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [400, 200]}],
         "children": [
            {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                "pivot": [1, 0.5], "anchoredPosition": [-10, 0], "sizeDelta": [50, 50]}]},
            {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 1],
                "sizeDelta": [0, 0]}]}]}]})");
    // 540×960: half a pixel per unit; the panel's scale doubles its children.
    expectRect(at<RectTransform>("/Canvas/Panel")->rect(), {50, 50, 400, 200}, "panel");
    // The panel's 400×200 units are drawn at 2 * 0.5 = 1 pixel each. Its right edge is at 50 + 400
    // = 450; 10 less for the offset and 50 less for the width give x = 390. In y the middle is at
    // 150, and half the height of 50 below it is 125.
    expectRect(at<RectTransform>("/Canvas/Panel/Right")->rect(), {50 + 340, 50 + 75, 50, 50},
               "right-anchored child");
    // The anchors span a quarter of the panel's 400 units and its full height, and a sizeDelta of
    // 0 adds nothing: 100×200 pixels.
    expectRect(at<RectTransform>("/Canvas/Panel/Fill")->rect(), {50, 50, 100, 200},
               "quarter-width child");
}

TEST_F(UiLayout, LocalPositionAndAnchoredPositionStayInStep) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [800, 60]}], "children": [
            {"name": "Min", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                "sizeDelta": [10, 10]}]},
            {"name": "Arrow", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                "anchoredPosition": [120, 0], "sizeDelta": [10, 10]}]}]}]})");
    Transform& arrow = tw->world().findPath("/Canvas/Bar/Arrow")->transform();
    // Min has the same anchors as Arrow but no offset, so it marks the point that Arrow's anchored
    // position is counted from.
    Transform& min = tw->world().findPath("/Canvas/Bar/Min")->transform();
    // Local positions are in the parent's units, from the parent's pivot (its centre).
    EXPECT_FLOAT_EQ(arrow.localPosition().x, -400 + 120);
    // The distance between two siblings with equal anchors is the anchored offset itself, whatever
    // the bar's width or pivot.
    EXPECT_FLOAT_EQ(arrow.localPosition().x - min.localPosition().x, 120);

    // Game code (or a tween) moves the Transform: the layout follows.
    arrow.setLocalPosition({-400 + 300, 5, 0});
    // The frame carries the moved Transform over to the anchored position: local x -100 plus the
    // bar's half width of 400 gives 300.
    tw->step();
    auto* rt = at<RectTransform>("/Canvas/Bar/Arrow");
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 300);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 5);
    // The rectangle is in pixels: the bar's left edge lies 400 units, or 200 pixels, left of the
    // window's centre at 270, and the arrow 300 units, or 150 pixels, right of that edge, so at
    // 220.
    EXPECT_NEAR(rt->rect().center().x, 270 + 300 * 0.5f - 200, 0.01f);

    // Code sets the anchored position (a marker running 0…660): the Transform follows.
    rt->anchoredPosition = {660, 0};
    // Now the anchored position is the side that changed since the last frame, so it wins over the
    // local position of -100, 5 left from before.
    tw->step();
    EXPECT_FLOAT_EQ(arrow.localPosition().x, -400 + 660);
    EXPECT_FLOAT_EQ(arrow.localPosition().y, 0);
}

TEST_F(UiLayout, WorldCanvasMapsItsListOntoItsTransform) {
    build(R"({"name": "Bar", "position": [1, 2, 3], "scale": [0.01, 0.01, 0.01], "components": [
        {"type": "Canvas", "renderMode": "world"},
        {"type": "RectTransform", "sizeDelta": [100, 20]}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image", "imageType": "filled", "fillAmount": 0.5}]}]})");
    // Stops the test if the list is missing, because the next line takes a reference to element 0.
    ASSERT_EQ(Draw2D::worldLists().size(), 1u);
    const Draw2DList& list = Draw2D::worldLists()[0];
    // Fill carries the only Image; the canvas object itself adds no item.
    ASSERT_EQ(list.items.size(), 1u);
    // The item keeps the full rectangle although only half is filled; the amount travels beside it
    // in fillAmount.
    expectRect(list.items[0].rect, {0, 0, 100, 20}, "fill in canvas units");
    EXPECT_TRUE(list.items[0].filled);
    EXPECT_FLOAT_EQ(list.items[0].fillAmount, 0.5f);
    // The list's corners land around the object, a metre by 20 cm.
    Vec4 lo = list.toWorld * Vec4(0, 0, 0, 1), hi = list.toWorld * Vec4(100, 20, 0, 1);
    // The canvas centre (50, 10) lands on the object's position (1, 2, 3). At a scale of 0.01 the
    // half size is 0.5 by 0.1, so x runs from 0.5 to 1.5 and y from 1.9 to 2.1.
    EXPECT_NEAR(lo.x, 0.5f, 1e-5f);
    EXPECT_NEAR(lo.y, 1.9f, 1e-5f);
    EXPECT_NEAR(hi.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hi.y, 2.1f, 1e-5f);
    EXPECT_NEAR(hi.z, 3.0f, 1e-5f);
    // A world canvas goes into the world lists only and must not show up on the screen as well.
    EXPECT_TRUE(Draw2D::screen(0).items.empty());
}

TEST_F(UiLayout, ScreenListsFollowSortOrderAndSiblingOrder) {
    // Top stands first in the scene but has the higher sort order, so scene order and drawing
    // order disagree on purpose.
    build(R"({"objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
            {"name": "T", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#0000ff"}]}]},
        {"name": "Base", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#ff0000"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#00ff00"}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                {"type": "Text", "text": "Go", "fontSize": 40, "bold": true}]}]}]}]})");
    const auto& items = Draw2D::screen(0).items;
    // Of the five graphics in the scene Hidden is inactive and adds none. The check is fatal
    // because the lines below index up to 3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].color, Color(1, 0, 0));
    EXPECT_EQ(items[1].color, Color(0, 1, 0));
    // The label comes straight after B, its parent, so a child is drawn over the object that holds
    // it.
    EXPECT_EQ(items[2].kind, Draw2DItem::Kind::Text);
    EXPECT_EQ(items[2].text, "Go");
    EXPECT_FLOAT_EQ(items[2].fontSize, 20); // 40 units at half a pixel each
    EXPECT_TRUE(items[2].bold);
    EXPECT_EQ(items[3].color, Color(0, 0, 1)); // the higher sort order draws last
}

TEST_F(UiLayout, BadLayoutValuesAreRefusedWithOneLine) {
    EXPECT_NE(
        tw->loadError(R"({"name": "C", "components": [{"type": "Image", "shape": "hexagon"}]})")
            .find("Image.shape"),
        std::string::npos);
    // A pivot needs two numbers and gets one; the message has to name both component and field, so
    // that the faulty spot in a scene can be found.
    EXPECT_NE(
        tw->loadError(R"({"name": "C", "components": [{"type": "RectTransform", "pivot": [1]}]})")
            .find("RectTransform.pivot"),
        std::string::npos);

    // The warning is expected here. Quiet mode is not tied to this test's world, so it is switched
    // off again right after the build; tracedLog still finds the line.
    Log::setQuiet(true);
    build(
        R"({"name": "C", "components": [{"type": "Canvas", "referenceResolution": [0, 1920]}], "children": [
        {"name": "E", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]}]}]})");
    Log::setQuiet(false);
    EXPECT_TRUE(tw->tracedLog(
        "/C: Canvas referenceResolution must be two positive numbers; using 1080×1920"));
    // With the fallback reference a unit is half a pixel at 540×960, so a centred element of
    // 1080×1920 units covers the window exactly.
    expectRect(at<RectTransform>("/C/E")->rect(), {0, 0, 540, 960}, "fallback reference");
}

} // namespace
} // namespace ls::test

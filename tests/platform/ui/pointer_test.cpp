// Routing of the primary pointer: which widget a press goes to, when a
// button clicks, what the UI takes from the 3D world, and where scripts
// find UI objects.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/screen_locator.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace ls::test {
namespace {

// At 540×960 a 200×100 button at the canvas centre covers 220…320 × 455…505.
const Vec2 kCentre{270, 480};
// Lies outside both A and B wherever it is used, so a press or release here belongs to no button.
const Vec2 kAway{20, 20};

// Returns the JSON of one button without a trailing comma, so callers can join several as
// children. pos is the offset from the canvas centre in canvas units, not pixels.
std::string button(const std::string& name, bool interactable = true, Vec2 pos = {0, 0}) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 100],
        "anchoredPosition": [)" +
           std::to_string(pos.x) + ", " + std::to_string(pos.y) + R"(]},
        {"type": "Image", "shape": "rounded"},
        {"type": "Button", "interactable": )" +
           (interactable ? "true" : "false") + "}]}";
}

class UiPointer : public UiTest {
protected:
    // A path that was not counted reads as 0, because operator[] inserts a zero; tests can
    // therefore ask about a button that a case does not have.
    int clicks(const std::string& path) { return counts[path]; }
    void count(const std::string& path) {
        // The path is copied into the listener, since the caller's string may be a temporary that
        // is gone by the time of the click.
        at<Button>(path)->onClick.addListener([this, path] { ++counts[path]; });
    }
    std::map<std::string, int> counts;
};

TEST_F(UiPointer, OverlappingWidgetsGiveThePressToTheTopmostInteractableOne) {
    struct Case {
        const char* name;
        std::string children; // of the canvas, drawn in order
        const char* clicked;  // "" = none
        bool taken;           // pointerTakenByUi
    };
    // In each case the centre lies inside all the widgets listed, so only drawing order, flags and
    // active state can decide who gets the press.
    const Case cases[] = {
        {"the later sibling is on top", button("A") + "," + button("B"), "B", true},
        {"a button that is not interactable lets the press through",
         button("A") + "," + button("B", false), "A", true},
        {"a lone button that is not interactable ignores it", button("A", false), "", false},
        {"a panel that catches the pointer blocks the button below",
         button("A") +
             R"(, {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.5]}]})",
         "", false},
        {"a panel that does not catch the pointer lets it through",
         button("A") +
             R"(, {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]})",
         "A", true},
        {"a press on the button's label goes to the button",
         R"({"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
            {"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "RectTransform",
            "sizeDelta": [200, 100]}, {"type": "Text", "text": "Play", "raycastTarget": true}]}]})",
         "A", true},
        {"an inactive button is not there",
         button("A") + R"(, {"name": "B", "active": false, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]})",
         "A", true},
    };
    for (const Case& c : cases) {
        GameObject* canvas =
            build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                  c.children + "]}");
        ASSERT_NE(canvas, nullptr) << c.name;
        // The cases reuse the same paths, so clicks counted for the previous canvas have to go.
        counts.clear();
        // Some cases have no B. findPath lets them be skipped, whereas at() would record a failure
        // for a missing object.
        for (const char* b : {"A", "B"})
            if (auto* g = tw->world().findPath(std::string("/Canvas/") + b))
                if (g->getComponent<Button>()) count(std::string("/Canvas/") + b);
        press(kCentre);
        // Read while the pointer is still down. Taken is not the same as clicked: the catching
        // panel takes the press without any click, while the lone button that is not interactable
        // leaves it to the world.
        EXPECT_EQ(tw->input().pointerTakenByUi, c.taken) << c.name;
        release(kCentre);
        for (const char* b : {"A", "B"}) {
            std::string p = std::string("/Canvas/") + b;
            // Both buttons are checked each time, so a press that clicks two widgets fails just
            // like one that clicks the wrong one.
            EXPECT_EQ(clicks(p), std::string(c.clicked) == b ? 1 : 0) << c.name << ": " << b;
        }
        tw->world().destroyImmediate(canvas);
    }
}

TEST_F(UiPointer, HigherSortOrderCanvasIsOnTopWhateverTheSceneOrder) {
    build(R"({"objects": [
        {"name": "Popup", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [)" +
          button("B") + R"(]},
        {"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
          button("A") + "]}]}");
    // Hud comes later in the scene, so scene order alone would put A on top; Popup wins by its
    // sort order of 2.
    count("/Popup/B");
    count("/Hud/A");
    tap(kCentre);
    EXPECT_EQ(clicks("/Popup/B"), 1);
    EXPECT_EQ(clicks("/Hud/A"), 0);
}

TEST_F(UiPointer, AButtonClicksOnlyWhenReleasedOverItself) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + button("A") +
          "," + button("B", true, {0, 300}) + "]}");
    count("/Canvas/A");
    count("/Canvas/B");
    // B is 300 units above A, which is 150 pixels at half a pixel per unit. It covers y 605…655,
    // clear of A's 455…505.
    const Vec2 onB{270, 480 + 150};
    struct Step {
        const char* name;
        std::vector<std::pair<char, Vec2>> moves; // d = down, m = move, u = up
        int a, b;
    };
    // A press belongs to the button it started on: leaving does not hand it to another button, and
    // coming back before the release still clicks. A press that starts on nothing clicks nothing.
    const Step steps[] = {
        {"press and release on A", {{'d', kCentre}, {'u', kCentre}}, 1, 0},
        {"press on A, release away", {{'d', kCentre}, {'m', kAway}, {'u', kAway}}, 0, 0},
        {"press on A, release on B", {{'d', kCentre}, {'m', onB}, {'u', onB}}, 0, 0},
        {"press away, release on A", {{'d', kAway}, {'m', kCentre}, {'u', kCentre}}, 0, 0},
        {"leave A and come back before releasing",
         {{'d', kCentre}, {'m', kAway}, {'m', kCentre}, {'u', kCentre}},
         1,
         0},
    };
    // The canvas is kept for all sequences. Each ends with an up, so no held press runs over into
    // the next one.
    for (const Step& s : steps) {
        counts.clear();
        for (auto [kind, p] : s.moves)
            kind == 'd' ? press(p) : kind == 'm' ? move(p) : release(p);
        EXPECT_EQ(clicks("/Canvas/A"), s.a) << s.name;
        EXPECT_EQ(clicks("/Canvas/B"), s.b) << s.name;
    }
}

TEST_F(UiPointer, ButtonMadeNotInteractableWhileHeldDoesNotClick) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + button("A") +
          "]}");
    count("/Canvas/A");
    press(kCentre);
    at<Button>("/Canvas/A")->interactable = false;
    // This frame lets the UI see the button while it is not interactable, which drops the press
    // for good. Without it the flag would be back to true before any frame had run.
    tw->step();
    at<Button>("/Canvas/A")->interactable = true;
    release(kCentre);
    EXPECT_EQ(clicks("/Canvas/A"), 0);
}

TEST_F(UiPointer, PressedAndDisabledLooksTintTheButton) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + button("A") +
          "]}");
    auto* b = at<Button>("/Canvas/A");
    // Returns a copy of the last item, so a rectangle taken from it stays as it was while later
    // frames draw. The button's image is the only graphic here, so the last item is its face.
    auto face = [] { return Draw2D::screen(0).items.back(); };
    Rect normal = face().rect;
    EXPECT_EQ(face().color, b->normalColor);
    press(kCentre);
    EXPECT_EQ(face().color, b->pressedColor);
    EXPECT_LT(face().rect.w, normal.w); // sinks a little while held
    // The face shrinks about its centre: the width changes, the middle stays.
    EXPECT_NEAR(face().rect.center().x, normal.center().x, 0.01f);
    release(kCentre);
    b->interactable = false;
    // press and release run a frame themselves, but a direct write to the flag does not, so the
    // new tint needs a step.
    tw->step();
    EXPECT_EQ(face().color, b->disabledColor);
}

TEST_F(UiPointer, SceneBoundClickCallsTheNamedMethodWithItsArgument) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Volume", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400]}, {"type": "Slider"}]},
        {"name": "Max", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Canvas/Volume", "component": "Slider",
                                            "method": "setValue", "arg": 0.75}]}]}]})");
    // No listener is added from code: the release fires the binding in the scene, which looks up
    // the slider by path and passes it 0.75.
    tap(kCentre);
    EXPECT_FLOAT_EQ(at<Slider>("/Canvas/Volume")->value(), 0.75f);
}

TEST_F(UiPointer, ScriptsFindUiObjectsAtTheCentreOfTheirRectangle) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
          button("A", true, {100, -200}) + R"(, {"name": "Plain"}]})");
    // No frame runs between this resize and the lookup, so the locator has to answer for the new
    // size and not for the last layout. A unit is now one pixel, which turns the offset (100,
    // -200) into the point (640, 760).
    setScreen(1080, 1920);
    auto p = ScreenLocators::locate(*tw->world().findPath("/Canvas/A"));
    // Fatal, because p is dereferenced below.
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 540 + 100, 0.01f);
    EXPECT_NEAR(p->y, 960 - 200, 0.01f);
    // Plain has no RectTransform, so there is no rectangle whose centre could be given.
    EXPECT_FALSE(ScreenLocators::locate(*tw->world().findPath("/Canvas/Plain")).has_value());
}

} // namespace
} // namespace ls::test

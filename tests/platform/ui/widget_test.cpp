// Widgets' values: joystick axes, input-field filtering and limits, the
// number pad, fill clamping and slider values.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/number_pad.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace ls::test {
namespace {

using UiWidgets = UiTest;

// A 300-unit joystick at the centre of a 540×960 window: radius 75 pixels.
const char* kJoystick = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "shape": "circle"}, {"type": "Joystick"}], "children": [
        {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]},
            {"type": "Image", "shape": "circle", "raycastTarget": false}]}]}]})";

TEST_F(UiWidgets, JoystickAxesFollowTheDragAndReturnToZero) {
    build(kJoystick);
    auto* js = at<Joystick>("/Canvas/Stick");
    const Vec2 c{270, 480};
    // d45 is about 0.707, the x and y of a vector of length 1 at 45 degrees.
    const float r = 75, d45 = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec2 to;
        Vec2 axes;
    };
    // Axes are the drag divided by the radius, cut to length 1. Half the radius at 45 degrees
    // gives 0.5 * 0.707 = 0.354 on each axis; five radii on both axes have length 7.07 and shrink
    // to 0.707 each, which keeps the direction.
    const Case cases[] = {
        {"half the radius at 45 degrees", c + 0.5f * r * Vec2(d45, d45), {0.354f, 0.354f}},
        {"a quarter to the left", c + Vec2(-0.25f * r, 0), {-0.25f, 0}},
        {"twice the radius down: capped at the rim", c + Vec2(0, -2 * r), {0, -1}},
        {"far off at 45 degrees: length 1", c + Vec2(5 * r, 5 * r), {d45, d45}},
    };
    for (const Case& k : cases) {
        // The drag starts at the stick's centre, so the offset from there to the target is the
        // whole push.
        press(c);
        move(k.to);
        EXPECT_NEAR(js->horizontal(), k.axes.x, 0.005f) << k.name;
        EXPECT_NEAR(js->vertical(), k.axes.y, 0.005f) << k.name;
        // The handle sits where the axes say, in the base's units (radius 150).
        tw->step();
        Vec2 h = at<RectTransform>("/Canvas/Stick/Handle")->anchoredPosition;
        // The handle is placed in canvas units, not pixels: 0.354 on an axis puts it 0.354 * 150 =
        // 53.1 units from the middle.
        EXPECT_NEAR(h.x, k.axes.x * 150, 0.5f) << k.name;
        EXPECT_NEAR(h.y, k.axes.y * 150, 0.5f) << k.name;
        release(k.to);
        // Compared without a tolerance, since a release sets the axes to zero and does not let
        // them fade.
        EXPECT_EQ(js->direction(), Vec2(0, 0)) << k.name;
    }
}

TEST_F(UiWidgets, JoystickIsPushedByKeysAndTheInputStick) {
    build(kJoystick);
    auto* js = at<Joystick>("/Canvas/Stick");
    const float d45 = std::sqrt(0.5f);
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        Vec2 stick;
        Vec2 axes;
    };
    // Keys give a direction of length 1 at most: two keys for the same way do not add up to 2, and
    // a diagonal is shortened to 0.707 per axis. A stick push such as (0.3, -0.2) keeps its length
    // and is not stretched to 1.
    const Case cases[] = {
        {"right arrow", {"right"}, {0, 0}, {1, 0}},
        {"A and W: diagonal of length 1", {"a", "w"}, {0, 0}, {-d45, d45}},
        {"left and right cancel", {"left", "right"}, {0, 0}, {0, 0}},
        {"down arrow and S together", {"down", "s"}, {0, 0}, {0, -1}},
        {"a stick push", {}, {0.3f, -0.2f}, {0.3f, -0.2f}},
    };
    for (const Case& k : cases) {
        frameWith([&](InputState& in) {
            for (auto& n : k.keys)
                in.keyPress(n);
            in.stick = k.stick;
        });
        EXPECT_NEAR(js->horizontal(), k.axes.x, 1e-4f) << k.name;
        EXPECT_NEAR(js->vertical(), k.axes.y, 1e-4f) << k.name;
        // Keys and stick keep their state from frame to frame, so both are undone here; otherwise
        // they would push in the next case too.
        frameWith([&](InputState& in) {
            for (auto& n : k.keys)
                in.keyRelease(n);
            in.stick = {0, 0};
        });
        EXPECT_EQ(js->direction(), Vec2(0, 0)) << k.name;
    }
}

// Returns a canvas with one input field and its text child. A limit of 0 means no limit. The field
// sits 600 units above the centre, high enough for a tap to reach it while the number pad is open.
std::string field(const std::string& type, int limit, bool pad = false) {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Field", "components": [{"type": "RectTransform", "sizeDelta": [600, 120], "anchoredPosition": [0, 600]},
            {"type": "Image", "shape": "rounded"},
            {"type": "InputField", "contentType": ")" +
           type + R"(", "characterLimit": )" + std::to_string(limit) + R"(, "useNumberPad": )" +
           (pad ? "true" : "false") + R"(}], "children": [
            {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [-40, 0]}, {"type": "Text", "alignment": "left"}]}]}]})";
}
// The field's centre at 540×960.
const Vec2 kField{270, 480 + 300};

TEST_F(UiWidgets, InputFieldKeepsWhatItsContentTypeAllowsUpToItsLimit) {
    struct Case {
        const char* name;
        const char* type;
        int limit;
        std::vector<std::string> typed; // one frame each
        std::string text;
    };
    // Filtering works per character, not per frame: "456" at a limit of 4 still adds its 4 after
    // "123". In the accented case "héllo" is five characters but six bytes in UTF-8, so a limit
    // counted in bytes would cut it short.
    const Case cases[] = {
        {"integer refuses letters", "integer", 0, {"12ab3", "x4"}, "1234"},
        {"integer stops at its limit", "integer", 4, {"123", "456"}, "1234"},
        {"a minus only in front", "integer", 0, {"-1-2"}, "-12"},
        {"standard counts characters, not bytes", "standard", 5, {"héllo wörld"}, "héllo"},
        {"no limit", "standard", 0, {"Player ", "456"}, "Player 456"},
    };
    for (const Case& c : cases) {
        GameObject* canvas = build(field(c.type, c.limit));
        // Typed text goes only to the focused field, and this tap gives it the focus.
        tap(kField);
        auto* f = at<InputField>("/Canvas/Field");
        ASSERT_TRUE(f->isFocused()) << c.name;
        for (auto& t : c.typed)
            type(t);
        EXPECT_EQ(f->text(), c.text) << c.name;
        tw->world().destroyImmediate(canvas);
    }
}

TEST_F(UiWidgets, InputFieldEditsAndEndsLikeAPhoneField) {
    build(field("standard", 0));
    auto* f = at<InputField>("/Canvas/Field");
    int changed = 0, ended = 0;
    f->onValueChanged.addListener([&] { ++changed; });
    f->onEndEdit.addListener([&] { ++ended; });

    type("ignored"); // not focused yet
    EXPECT_EQ(f->text(), "");
    tap(kField);
    type("añ");
    key("backspace"); // drops the whole two-byte character
    EXPECT_EQ(f->text(), "a");
    // One change for the frame that typed two characters and one for the backspace; the text typed
    // before the focus counts for nothing.
    EXPECT_EQ(changed, 2);
    // The child Text is read after a further frame, while the field's own text() above already
    // holds the new value.
    tw->step();
    EXPECT_EQ(at<Text>("/Canvas/Field/Text")->text, "a");

    key("return");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, 1);
    tap(kField);
    tap({20, 20}); // a press elsewhere ends the edit too
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, 2);
}

TEST_F(UiWidgets, NumberPadTypesIntoItsFieldAndCloses) {
    build(field("integer", 3, true));
    auto* f = at<InputField>("/Canvas/Field");
    // The pad starts from the text the field already has, so this 9 uses up one of the three
    // characters.
    f->setText("9");
    tap(kField);
    ASSERT_TRUE(NumberPad::visibleFor(*f));
    EXPECT_TRUE(tw->input().pointerTakenByUi);

    // Finds a key by its code and returns the centre of its rectangle. The keys are asked for with
    // the current screen size, because their places depend on it.
    auto keyAt = [&](char code) {
        for (auto& k : NumberPad::keys(tw->input().screenSize))
            if (k.code == code) return k.rect.center();
        // ADD_FAILURE lets the lambda go on and return a value; the fatal gtest macros work only
        // in functions that return void.
        ADD_FAILURE() << "no key " << code;
        return Vec2(0);
    };
    // The text runs 9, 94, 942, stays 942 at the 7, goes back to 94 and ends as 941.
    for (char k : {'4', '2', '7', '<', '1'})
        tap(keyAt(k)); // the limit of 3 drops the 7
    type("5x");        // the keyboard works too; full already
    // While the pad is open the field and the pad hold the same text, whichever of tap or keyboard
    // it came from.
    EXPECT_EQ(f->text(), "941");
    EXPECT_EQ(NumberPad::text(), "941");
    tap(keyAt('='));
    EXPECT_FALSE(NumberPad::visible());
    EXPECT_EQ(NumberPad::status(), NumberPad::Status::Done);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(f->text(), "941");

    // Escape cancels: the field gets back the text it had when the pad opened.
    tap(kField);
    // Shortens 941 to 94, so that the cancel below has something to undo.
    tap(keyAt('<'));
    key("escape");
    EXPECT_EQ(NumberPad::status(), NumberPad::Status::Canceled);
    EXPECT_EQ(f->text(), "941");
}

TEST_F(UiWidgets, NumberPadOpenedByCodeKeepsDigitsAndDrawsOverTheCanvas) {
    build(field("standard", 0));
    // Opened without a field, the pad collects text of its own and still drops the letter: "7a8"
    // gives "78".
    NumberPad::open("");
    type("7a8");
    EXPECT_EQ(NumberPad::text(), "78");
    // The pad draws into a list apart from the canvas's screen(0), so whether this list is empty
    // tells if the pad is on screen.
    EXPECT_FALSE(Draw2D::screen(50).items.empty());
    // Tapping above the sheet closes it as done and reaches the field.
    tap(kField);
    // A single tap does both: it ends the pad and still goes on to focus the field under it.
    EXPECT_EQ(NumberPad::status(), NumberPad::Status::Done);
    EXPECT_TRUE(at<InputField>("/Canvas/Field")->isFocused());
    EXPECT_TRUE(Draw2D::screen(50).items.empty());
}

TEST_F(UiWidgets, FillAmountIsClampedOnEveryWrite) {
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"},
            {"type": "Image", "imageType": "filled", "fillAmount": 3}]}]})");
    auto* img = at<Image>("/Canvas/Bar");
    EXPECT_FLOAT_EQ(img->fillAmount(), 1); // from the scene file too
    struct Case {
        float in, out;
    };
    // NaN needs a case of its own because comparisons with it are false, so a plain clamp can let
    // it through; here it becomes 0. Infinity is clamped to 1 like any value that is too large.
    const Case cases[] = {{-0.5f, 0}, {0, 0},   {0.25f, 0.25f}, {1, 1},
                          {1.7f, 1},  {NAN, 0}, {INFINITY, 1}};
    Log::setQuiet(true);
    for (const Case& c : cases) {
        img->setFillAmount(c.in);
        // Checked before and after a frame: the getter returns the clamped value at once, and the
        // draw list must then carry the same one.
        EXPECT_FLOAT_EQ(img->fillAmount(), c.out) << c.in;
        tw->step();
        EXPECT_FLOAT_EQ(Draw2D::screen(0).items.back().fillAmount, c.out) << c.in;
    }
    Log::setQuiet(false);
    EXPECT_TRUE(tw->tracedLog("/Canvas/Bar: Image fill amount is not a number; set to 0"));
}

TEST_F(UiWidgets, SliderValuesStayInTheirRange) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float set, value;
    };
    // Whole numbers are rounded as well as clamped, so 3.6 gives 4 and 12.2 ends at 10. A reversed
    // range 10…0 becomes 0…10, which leaves 4 inside it.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.3f, 0.3f},
        {"below", 0, 1, false, -2, 0},
        {"above", 0, 1, false, 5, 1},
        {"whole numbers round", 0, 10, true, 3.6f, 4},
        {"whole numbers clamp", 0, 10, true, 12.2f, 10},
        {"a range away from 0", 50, 150, false, 20, 50},
        {"reversed range is swapped", 10, 0, false, 4, 4},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        // The slider stands alone, without canvas or rectangle, so these rules hold without any
        // layout.
        GameObject* g = build(R"({"name": "S", "components": [{"type": "Slider", "minValue": )" +
                              std::to_string(c.min) + R"(, "maxValue": )" + std::to_string(c.max) +
                              R"(, "wholeNumbers": )" + (c.whole ? "true" : "false") + "}]}");
        auto* s = g->getComponent<Slider>();
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value) << c.name;
        EXPECT_GE(s->normalizedValue(), 0) << c.name;
        EXPECT_LE(s->normalizedValue(), 1) << c.name;
        tw->world().destroyImmediate(g);
    }
    Log::setQuiet(false);
    EXPECT_TRUE(tw->tracedLog("/S: Slider minValue 10.000000 is above maxValue 0.000000; swapped"));
}

TEST_F(UiWidgets, SliderFollowsTheDragAndShowsItsValue) {
    // A 400-unit track (200 pixels) at the centre: 170…370.
    build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
            {"type": "Slider", "fillRect": "./Fill", "handleRect": "./Handle", "value": 0.5}], "children": [
            {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]},
            {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [40, 20]}, {"type": "Image"}]}]}]})");
    auto* s = at<Slider>("/Canvas/Slider");
    int changes = 0;
    s->onValueChanged.addListener([&] { ++changes; });
    // Fill has a size of 0 in the scene; the slider stretches it to the value, 0.5 of the
    // 200-pixel track.
    EXPECT_NEAR(at<RectTransform>("/Canvas/Slider/Fill")->rect().w, 100, 0.01f);

    // The press alone sets the value, with no drag: (220 - 170) / 200 = 0.25.
    press({220, 480});
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    move({500, 480}); // past the end
    EXPECT_FLOAT_EQ(s->value(), 1);
    move({520, 480}); // still past: no new change
    release({520, 480});
    // The press and the first move count. The second move lands on 1 again and the release changes
    // nothing, so neither is reported.
    EXPECT_EQ(changes, 2);
    tw->step();
    // At value 1 the fill spans all 200 pixels and the handle's centre reaches the right end of
    // the track, 170 + 200 = 370.
    EXPECT_NEAR(at<RectTransform>("/Canvas/Slider/Fill")->rect().w, 200, 0.01f);
    EXPECT_NEAR(at<RectTransform>("/Canvas/Slider/Handle")->rect().center().x, 370, 0.01f);

    Log::setQuiet(true);
    // NaN is refused outright: the slider keeps its 1 and reports no change, unlike a fill amount,
    // which drops to 0.
    s->setValue(NAN);
    Log::setQuiet(false);
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace ls::test

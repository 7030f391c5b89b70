/*
 * Drives buttons with gamepad keys alone and checks which one takes the focus and which one
 * clicks. The fixture builds a canvas before each test and gives its three buttons listeners that
 * append their names to one shared list, so a test sees both the choice and the order of clicks.
 * Keys pass through the input state frame by frame, and the focus is read back from the current UI
 * module.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/ui_module.h"
#include "ui_fixture.h"

namespace ls::test {
namespace gamepad_test {

// A start card with a big and a small button, over a game button that a
// dim layer covers.
constexpr const char* kCard =
    R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Behind", "components": [{"type": "RectTransform", "anchoredPosition": [0, 700],
        "sizeDelta": [300, 200]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Dim", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, {"type": "Image"}]},
    {"name": "Start", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100],
        "sizeDelta": [600, 200]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Quit", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200],
        "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}]}]})";

class Gamepad : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        build(kCard);
        for (const char* n : {"Behind", "Start", "Quit"})
            at<Button>(std::string("/Canvas/") + n)->onClick.addListener([this, n] {
                // n points at a string literal, so the copied pointer stays valid for as long as
                // the listener does.
                clicks.push_back(n);
            });
    }
    // Runs two frames, key down and then key up, so a click that comes on release has happened by
    // the time this returns.
    void pad(const char* button) { key(std::string("gamepad ") + button); }
    std::string focused() {
        Button* b = UiModule::current()->gamepad().focused();
        return b ? b->gameObject().name() : "";
    }
    std::vector<std::string> clicks;
};

TEST_F(Gamepad, SouthPressesTheMainButtonWithNothingFocused) {
    pad("south");
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
}

TEST_F(Gamepad, TheDpadMovesTheFocusAmongReachableButtonsAndSouthPressesIt) {
    pad("down");
    EXPECT_EQ(focused(), "Start") << "the first step lands on the main button";
    pad("down");
    EXPECT_EQ(focused(), "Quit");
    pad("down");
    EXPECT_EQ(focused(), "Quit") << "nothing further down";
    pad("up");
    // The first up goes from Quit back to Start; the second would move on to Behind at y 700 if
    // Dim did not cover it.
    pad("up");
    EXPECT_EQ(focused(), "Start") << "the covered button is out of reach";
    pad("down");
    pad("south");
    EXPECT_EQ(clicks, std::vector<std::string>{"Quit"});
}

TEST_F(Gamepad, AHeldSouthHoldsThePress) {
    // Sends the press alone, unlike pad(), so the button stays down through the ten frames that
    // follow.
    frameWith([](InputState& in) { in.keyPress("gamepad south"); });
    tw->step(10);
    EXPECT_TRUE(tw->input().pointerHeld);
    EXPECT_TRUE(at<Button>("/Canvas/Start")->isPressed());
    EXPECT_TRUE(clicks.empty()) << "a button clicks on release";
    frameWith([](InputState& in) { in.keyRelease("gamepad south"); });
    EXPECT_FALSE(tw->input().pointerHeld);
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
}

} // namespace gamepad_test
} // namespace ls::test

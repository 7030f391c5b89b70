// The UI part of the showcase scene, driven the way scripts and bots drive
// the game: `click PATH` and `text PATH STRING` through the UI's locator.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/script_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/number_pad.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace ls::test {
namespace {

class UiShowcase : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ifstream in(assetRoot() + "/scenes/ui_showcase.json");
        std::stringstream ss;
        ss << in.rdbuf();
        build(ss.str());
    }
    void TearDown() override {
        tw->engine().context().removeModule(&script);
        UiTest::TearDown();
    }
    void runScript(const std::string& text, int frames) {
        std::string error;
        ASSERT_TRUE(script.parse(text, error)) << error;
        tw->engine().context().addModule(&script);
        tw->step(frames);
    }
    ScriptSource script;
};

TEST_F(UiShowcase, BarIsHalfFullAndWorldBarFloatsOverTheRig) {
    auto* fill = at<Image>("/UiShowcase/StrengthBar/Track/Fill");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    bool found = false;
    for (auto& it : Draw2D::screen(0).items)
        if (it.filled && it.color == fill->color) {
            found = true;
            EXPECT_FLOAT_EQ(it.fillAmount, 0.5f);
            EXPECT_NEAR(it.rect.w, (680 - 14) * 0.5f,
                        0.01f); // the whole track; the renderer cuts it
        }
    EXPECT_TRUE(found);
    ASSERT_EQ(Draw2D::worldLists().size(), 1u);
    EXPECT_NEAR((Draw2D::worldLists()[0].toWorld * Vec4(55, 8, 0, 1)).y, 2.3f, 1e-5f);
}

TEST_F(UiShowcase, ScriptsClickButtonsAndTypeIntoFields) {
    int clicks = 0;
    at<Button>("/UiShowcase/PlayButton")->onClick.addListener([&] { ++clicks; });
    // The pad covers the lower half, Play included: return closes it first.
    runScript("text /UiShowcase/NumberEntry/NumberField 07x12\n"
              "key down return\nkey up return\n"
              "click /UiShowcase/PlayButton\n",
              10);
    auto* field = at<InputField>("/UiShowcase/NumberEntry/NumberField");
    EXPECT_EQ(field->text(), "071"); // digits only, three at most
    EXPECT_EQ(NumberPad::status(), NumberPad::Status::Done);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(script.finished());
}

} // namespace
} // namespace ls::test

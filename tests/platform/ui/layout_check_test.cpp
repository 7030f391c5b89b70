// The layout check over small canvases (540x960 screen, half a pixel per
// unit): each case is one layout and the faults a player would see in it.
#include "platform/ui/layout_check.h"

#include "ui_fixture.h"

namespace ls::test {
namespace layout_check_test {

class LayoutCheckTest : public UiTest {};

std::string rt(const std::string& pos, const std::string& size) {
    return R"({"type": "RectTransform", "anchoredPosition": )" + pos + R"(, "sizeDelta": )" + size +
           "}";
}
// The extra fields are spliced in right after fontSize, so they have to begin with a comma. The
// title cases pass a second fontSize of 70 this way and count on the later key replacing the 40.
std::string text(const std::string& s, const std::string& extra = "") {
    return R"({"type": "Text", "text": ")" + s + R"(", "fontSize": 40)" + extra + "}";
}
// A bare image without a Button, so it can stand for a card or a decoration. kButton below is two
// components in one string, ready to be joined into a component list.
const std::string kPanel = R"({"type": "Image", "color": "#1b2130c8"})";
const std::string kButton = R"({"type": "Image", "color": "#35c46a"}, {"type": "Button"})";

// The canvas is named C, which is why the expected fault paths start with /C. Several children are
// passed as one comma-joined string.
std::string canvas(const std::string& children) {
    return R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}]}";
}
// Both comps and children are the insides of JSON arrays: comma-joined objects without brackets.
// Nesting calls of this function nests the objects, and leaving children out gives an empty array.
std::string element(const std::string& name, const std::string& comps,
                    const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + comps + R"(], "children": [)" +
           children + "]}";
}

// Flattens each fault to "kind path", adding the second path for an overlap. For other kinds the
// second element is not compared. The order of the check's list is kept, so the cases pin that
// order too.
std::vector<std::string> faultsSeen() {
    std::vector<std::string> out;
    for (const LayoutFault& f : LayoutCheck::faults())
        out.push_back(f.fault + " " + f.a + (f.fault == "overlap" ? " " + f.b : ""));
    return out;
}

TEST_F(LayoutCheckTest, FindsWhatCollidesAndLetsBackingsBe) {
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> faults;
    };
    const std::string card = rt("[0, 0]", "[900, 300]") + ", " + kPanel;
    // Offsets are in canvas units. Button A spans -200..200 by -75..75 and B spans -100..300 by
    // -25..125, so they share 300 by 100 units, and A, listed first, is the covered one. The
    // caption spans -130..-90 below its button's centre while the button ends at -75, so it hangs
    // clear of its backing.
    const Case cases[] = {
        {"a label in its button, on a card",
         canvas(element("Card", card,
                        element("Go", rt("[0, 0]", "[400, 150]") + ", " + kButton,
                                element("Label", rt("[0, 0]", "[380, 130]") + ", " + text("GO"))))),
         {}},
        {"a title wider than its card",
         canvas(element("Card", card,
                        element("Title", rt("[0, 0]", "[840, 120]") + ", " +
                                             text("RED LIGHT, GREEN LIGHT",
                                                  R"(, "fontSize": 70, "bold": true)")))),
         {"overflow /C/Card/Title", "backing /C/Card/Title"}}, // and out past the card
        {"the same title shrunk to fit",
         canvas(element("Card", card,
                        element("Title", rt("[0, 0]", "[840, 120]") + ", " +
                                             text("RED LIGHT, GREEN LIGHT",
                                                  R"(, "fontSize": 70, "bold": true, )"
                                                  R"("bestFit": true, "minFontSize": 48)")))),
         {}},
        {"two buttons over each other",
         canvas(element("A", rt("[0, 0]", "[400, 150]") + ", " + kButton) + ", " +
                element("B", rt("[100, 50]", "[400, 150]") + ", " + kButton)),
         {"covered /C/A", "overlap /C/A /C/B"}},
        {"a caption hung under a button, over the floor",
         canvas(element("Go", rt("[0, 0]", "[400, 150]") + ", " + kButton,
                        element("Sub", rt("[0, -110]", "[400, 40]") + ", " + text("watch")))),
         {"backing /C/Go/Sub"}},
        {"a row of dots laid over a button",
         canvas(element("Hint", rt("[0, 0]", "[240, 130]") + ", " + kButton) + ", " +
                element("Dots", rt("[0, 30]", "[700, 60]") + ", " + kPanel)),
         {"covered /C/Hint"}},
        {"the game's HUD under a dim, a modal card above it",
         canvas(element("Kick", rt("[0, 0]", "[400, 400]") + ", " + kButton) + ", " +
                element("Dim",
                        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]}, {"type": "Image", "color": "#0b0f1ab8"})") +
                ", " + element("Retry", rt("[0, 0]", "[400, 150]") + ", " + kButton)),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = build(c.scene);
        // build() has already run one frame for the layout; the faults are read after a second
        // one.
        tw->step();
        EXPECT_EQ(faultsSeen(), c.faults);
        // The cases share one world and each canvas has the same name, so a root left active would
        // add its faults to the next case. The frame after it lets the change take effect.
        root->setActive(false); // out of the next case's lists
        tw->step();
    }
}

TEST_F(LayoutCheckTest, AControlOverTheCamerasSubjectIsAFault) {
    // canvas() returns a whole scene. substr(13) cuts its leading {"objects": [ so that the canvas
    // becomes the last entry of the list opened here, and its own closing brackets end the outer
    // scene.
    build(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Hero", "position": [0, 0, 10], "components": [{"type": "CameraSubject"}]},
        {"name": "Bystander", "position": [0, 0, -10], "components": [{"type": "CameraSubject"}]},
        )" +
          canvas(element("Stick", rt("[0, 0]", "[300, 300]") + ", " + kButton) + ", " +
                 element("Corner", rt("[400, 800]", "[200, 200]") + ", " + kButton))
              .substr(13));
    tw->step();
    // Comparing the whole list also proves that Corner, away from the middle of the screen, raises
    // nothing and that the subject behind the camera adds no second entry.
    EXPECT_EQ(faultsSeen(), std::vector<std::string>{"subject /C/Stick"})
        << "the one in front of the camera, under the stick only";
}

} // namespace layout_check_test
} // namespace ls::test

/*
 * Builds the pause overlay as a tree of ordinary widgets: a root canvas, a shade stretched over
 * it, and a centred card that carries the pause sign, title and buttons. element() makes a child
 * of fixed size, label() a text that fills its parent, and button() joins both with an image and a
 * click listener. No state is kept here: the caller receives the root object, and the callbacks
 * move into the buttons' listeners.
 */
#include "platform/ui/pause_screen.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

namespace ls {
namespace pause_screen {

const Color kResumeFace{0.13f, 0.72f, 0.44f, 1};
const Color kHomeFace{0.27f, 0.31f, 0.42f, 1};

GameObject* element(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = world().createObject(name, &parent);
    auto* rt = g->addComponent<RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the exact
    // size in canvas units and position is the offset from that point to the pivot, which stays at
    // its default centre.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return g;
}

Text* label(Transform& parent, const char* text, float size, Color color) {
    GameObject* g = world().createObject("Label", &parent);
    auto* rt = g->addComponent<RectTransform>();
    // Opposite corners with a zero sizeDelta make the label exactly as large as its parent,
    // whatever size that has.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    // A text too wide for its parent is shrunk, down to minFontSize, instead of running over the
    // edge.
    t->bestFit = true;
    return t;
}

void button(const char* name, Transform& parent, float y, Color face, const char* text,
            std::function<void()> onClick) {
    GameObject* g = element(name, parent, {0.5f, 0.5f}, {0, y}, {600, 170});
    auto* img = g->addComponent<Image>();
    img->color = face;
    img->shape = ImageShape::Rounded;
    img->cornerRadius = 48;
    img->shadow = true;
    auto* b = g->addComponent<Button>();
    b->onClick.addListener(std::move(onClick));
    label(g->transform(), text, 64, Color::white());
}

} // namespace pause_screen

GameObject* PauseScreen::create(std::function<void()> onResume, std::function<void()> onHome) {
    using namespace pause_screen;
    GameObject* root = world().createObject(kRoot);
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>()->sortOrder = kSortOrder;
    // The shade: a plain image that catches the pointer blocks the game.
    GameObject* shade = element("Shade", root->transform(), {0, 0}, {0, 0}, {0, 0});
    auto* srt = shade->getComponent<RectTransform>();
    // element() left both anchors at the lower left corner with size zero; moving just the upper
    // one stretches the shade over the whole canvas.
    srt->anchorMax = {1, 1};
    shade->addComponent<Image>()->color = {0.02f, 0.03f, 0.06f, 0.72f};

    // The 200 units of difference are the step from the Resume row to the Home row, so either card
    // keeps 95 units free below its last button.
    float height = onHome ? 820 : 620;
    GameObject* card = element("Card", root->transform(), {0.5f, 0.5f}, {0, 0}, {760, height});
    auto* face = card->addComponent<Image>();
    face->color = ui_style::kSheet;
    face->shape = ImageShape::Rounded;
    face->cornerRadius = 56;
    face->shadow = true;

    // The pause sign: two bars, so the state reads without the word too.
    float top = height / 2;
    // Offsets count down from the card's top edge because its children are anchored at its centre.
    // With Home, top is 410: title at 150, Resume at -30, Home at -230.
    for (int i = 0; i < 2; ++i) {
        GameObject* bar = element(i ? "BarRight" : "BarLeft", card->transform(), {0.5f, 0.5f},
                                  {i ? 34.0f : -34.0f, top - 120}, {40, 120});
        auto* img = bar->addComponent<Image>();
        img->color = ui_style::kInk;
        img->shape = ImageShape::Rounded;
        img->cornerRadius = 12;
    }
    GameObject* title =
        element("Title", card->transform(), {0.5f, 0.5f}, {0, top - 260}, {640, 110});
    label(title->transform(), "Paused", 84, ui_style::kInk);

    button("Resume", card->transform(), top - 440, kResumeFace, "Resume", std::move(onResume));
    // An empty onHome leaves the button out. Its move comes last, since both this test and the
    // card height need it intact.
    if (onHome) button("Home", card->transform(), top - 640, kHomeFace, "Home", std::move(onHome));
    return root;
}

} // namespace ls

// Text: a label in the game font (DejaVu Sans), aligned in its rectangle,
// with an optional soft shadow so it reads over busy backgrounds.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace ls {

class Text final : public Graphic {
    LS_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40; // canvas units
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
    // Shrinks the font (down to minFontSize) until one line fits the width.
    bool bestFit = false;
    float minFontSize = 16;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.35f};
    Vec2 shadowOffset{0, -3}; // canvas units
    static void reflect(Reflector<Text>& r);

    Text() { raycastTarget = false; }

    // Size of the text at fontSize, canvas units.
    Vec2 preferredSize() const;
    // The font size used for an element `width` canvas units wide.
    float fittedFontSize(float width) const;

    void emit(Draw2DList& list, const UiFrame& frame) const override;
};

} // namespace ls

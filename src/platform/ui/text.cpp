/*
 * Measures a label, picks a font size that fits and adds it to a draw list, with its shadow
 * beneath. Sizes are chosen in canvas units first and then scaled to list pixels by the frame,
 * where a second check corrects for rounding. Nothing is stored between calls, so a changed field
 * shows at the next draw.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace ls {

void Text::reflect(Reflector<Text>& r) {
    reflectGraphic(r);
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment, {"left", "center", "right"});
    r.field("bold", &Text::bold);
    r.field("wrap", &Text::wrap);
    r.field("bestFit", &Text::bestFit);
    r.field("minFontSize", &Text::minFontSize);
    r.field("shadow", &Text::shadow);
    r.field("shadowColor", &Text::shadowColor);
    r.field("shadowOffset", &Text::shadowOffset);
}

namespace {
// Keeps zero, negative and non-finite sizes away from text measuring.
float saneSize(float s) {
    return std::isfinite(s) && s > 0 ? s : 40;
}
} // namespace

Vec2 Text::preferredSize() const {
    return Draw2D::measureText(text, saneSize(fontSize), bold);
}

float Text::fittedFontSize(float width) const {
    float size = saneSize(fontSize);
    if (!bestFit || wrap || text.empty()) return size;
    float w = Draw2D::measureText(text, size, bold).x;
    // A text 320 wide at size 40 in a width of 200 gets 25. The inner min stops a minFontSize
    // above fontSize from enlarging the text.
    if (w <= width || w <= 0) return size;
    // Text width grows about linearly with the size.
    return std::max(std::min(minFontSize, size), std::floor(size * width / w));
}

void Text::emit(Draw2DList& list, const UiFrame& frame) const {
    Color c = drawColor();
    if (text.empty() || c.a <= 0) return;
    Rect r = frame.rect();
    float unit = frame.unit();
    float px = fittedFontSize(frame.size.x) * unit;
    // Glyphs snap to whole pixels, so a shrunk text can still come out a
    // little wide on screen: step it down until it fits.
    if (bestFit && !wrap)
        while (px > std::max(1.0f, minFontSize * unit) &&
               Draw2D::measureText(text, px, bold).x > r.w)
            px = std::floor(px - 1);
    auto put = [&](Rect at, Color col) {
        Draw2DItem& it = list.text(at, text, px, col);
        it.bold = bold;
        it.align = alignment;
        it.wrap = wrap;
        it.rotation = frame.rotation;
    };
    // The shadow is added first so the text is drawn over it.
    if (shadow && shadowColor.a > 0) {
        Rect sr = r;
        sr.x += shadowOffset.x * unit;
        sr.y += shadowOffset.y * unit;
        Color sc = shadowColor;
        // Multiplying the alphas makes a fading label take its shadow along.
        sc.a *= c.a;
        put(sr, sc);
    }
    put(r, c);
}

LS_COMPONENT_TYPE(Text)

} // namespace ls

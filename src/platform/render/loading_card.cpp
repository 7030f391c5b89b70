/*
 * Builds the loading screen as a list of 2D items: the pill, the title with its shadow, then the
 * bar's track and fill, all placed around the middle of the screen.
 */
#include "platform/render/loading_card.h"

#include <algorithm>
#include <cmath>

namespace ls::LoadingCard {

Draw2DList build(Vec2 size, float progress) {
    constexpr Color kPill{0x1b / 255.0f, 0x21 / 255.0f, 0x30 / 255.0f, 0xb0 / 255.0f};
    constexpr Color kTrack{0x2d / 255.0f, 0x2f / 255.0f, 0x3d / 255.0f, 1};
    constexpr Color kTeal{0x17 / 255.0f, 0xb3 / 255.0f, 0xa3 / 255.0f, 1};
    constexpr Color kShadow{0, 0, 0, 0.35f};
    // Laid out on the portrait phone the menu is made for, scaled to fit.
    const float unit = std::min(size.x / 540.0f, size.y / 960.0f);
    const Vec2 mid = size * 0.5f;
    Draw2DList card;
    Rect pill{mid.x - 250 * unit, mid.y + 20 * unit, 500 * unit, 70 * unit};
    Draw2DItem& back = card.image(pill, kPill);
    back.shape = ImageShape::Rounded;
    back.cornerRadius = 20 * unit;
    // Whole pixels, and at least 1 however small the window is.
    const float px = std::max(1.0f, std::round(44 * unit));
    Rect shadow = pill;
    shadow.y -= 2 * unit;
    card.text(shadow, "LAST STANDING", px, kShadow).bold = true;
    card.text(pill, "LAST STANDING", px, Color::white()).bold = true;
    Rect bar{mid.x - 150 * unit, mid.y - 40 * unit, 300 * unit, 16 * unit};
    Draw2DItem& track = card.image(bar, kTrack);
    track.shape = ImageShape::Rounded;
    track.cornerRadius = 8 * unit;
    // Covers the same rectangle as the track; fillAmount alone decides how much of it shows.
    Draw2DItem& fill = card.image(bar, kTeal);
    fill.shape = ImageShape::Rounded;
    fill.cornerRadius = 8 * unit;
    fill.filled = true;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = std::clamp(progress, 0.0f, 1.0f);
    return card;
}

} // namespace ls::LoadingCard

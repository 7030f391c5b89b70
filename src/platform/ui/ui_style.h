// The game's UI palette and the one drawing recipe the engine's own widgets
// share (the number pad's keys): a rounded face over a soft shadow.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/render/draw2d.h"

namespace ls::ui_style {

inline constexpr Color kInk{0.12f, 0.14f, 0.20f, 1};
inline constexpr Color kMuted{0.55f, 0.58f, 0.65f, 1};
inline constexpr Color kSheet{0.93f, 0.94f, 0.97f, 1};
inline constexpr Color kKeyDark{0.83f, 0.86f, 0.91f, 1};
inline constexpr Color kOutline{0.78f, 0.81f, 0.87f, 1};
inline constexpr Color kAccent{0.13f, 0.72f, 0.44f, 1};
inline constexpr Color kShadow{0.05f, 0.07f, 0.12f, 0.25f};
inline constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 0.45f};

// Screen pixels per canvas unit for a reference size scaled to fit the screen.
inline float fitScale(Vec2 screen, Vec2 reference) {
    float s = std::min(screen.x / reference.x, screen.y / reference.y);
    return std::isfinite(s) && s > 0 ? s : 1;
}
inline float canvasScale(Vec2 screen) {
    return fitScale(screen, {1080, 1920});
}

inline Color darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

inline void roundedButton(Draw2DList& list, const Rect& r, Color face, float radius, float unit) {
    Draw2DItem& sh = list.image({r.x, r.y - 6 * unit, r.w, r.h}, kShadow);
    sh.shape = ImageShape::Rounded;
    sh.cornerRadius = radius;
    Draw2DItem& f = list.image(r, face);
    f.shape = ImageShape::Rounded;
    f.cornerRadius = radius;
}

} // namespace ls::ui_style

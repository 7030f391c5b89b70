// UiFrame: where one UI element's local space sits in its canvas's list
// space (screen pixels for screen canvases, canvas units for world ones).
// Local space has the element's pivot at the origin, in canvas units.
#pragma once

#include <cmath>

#include "platform/core/math.h"
#include "platform/render/draw2d.h"

namespace ls {

struct UiFrame {
    Vec2 origin{0};     // list position of the pivot
    Vec2 scale{1};      // list pixels per local unit
    Vec2 size{0};       // element size, canvas units
    Vec2 pivot{0.5f};   // 0…1 inside the element
    float rotation = 0; // degrees, summed down the tree

    Vec2 toList(Vec2 local) const { return origin + scale * local; }
    // Bottom-left corner of the element, local units.
    Vec2 localMin() const { return -pivot * size; }
    // The element's rectangle in list pixels (a mirrored scale is unfolded).
    Rect rect() const {
        Vec2 a = toList(localMin()), b = toList(localMin() + size);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Average list pixels per canvas unit: for font sizes, radii and widths.
    float unit() const { return 0.5f * (std::abs(scale.x) + std::abs(scale.y)); }
};

} // namespace ls

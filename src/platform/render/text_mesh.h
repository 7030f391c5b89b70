// TextMesh: a 3D text label in the object's local XY plane, readable from
// the front (by a camera looking down the object's +Z). Drawn with the game
// font; `characterSize` is the height of a line in world units.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/draw2d.h"

namespace ls {

class TextMesh : public Component {
    LS_COMPONENT(TextMesh)
public:
    std::string text;
    float characterSize = 0.5f; // units, line height
    Color color = Color::white();
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    Color outline{0, 0, 0, 0.6f}; // a dark rim keeps labels readable on any background
    static void reflect(Reflector<TextMesh>& r);

    ~TextMesh() override;
    void onEnable() override;
    void onDisable() override;

    // Raster size of the glyphs, pixels: sharp at phone distances.
    static constexpr float kRasterSize = 64;
    // Size of the label in world units (width, height).
    Vec2 size() const;
    // Local-plane pixels to world units, with the text centred on the object
    // (or left/right aligned to it).
    Mat4 toWorld() const;
    // The label as a 2D item in its own pixel space.
    Draw2DItem item() const;
};

} // namespace ls

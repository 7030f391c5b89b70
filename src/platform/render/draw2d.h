// 2D draw lists: what the UI (and the services' overlay) hand to the
// renderer each frame. Plain data, so the UI needs no GL and tests can read
// the lists. Coordinates are pixels of the list's space, origin bottom-left:
// the window for screen lists, the canvas plane for world-space lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ls {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

enum class ImageShape { Rect, Rounded, Circle };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct Draw2DItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    Rect rect;
    Color color;
    // Image
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0; // pixels, for Rounded
    bool filled = false;    // draw only the fill part
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1; // 0…1
    int fillOrigin = 0;   // 0 = left / bottom / top (radial), 1 = right / top
    float rotation = 0;   // degrees, about the rect centre
    Color outline = Color::clear();
    float outlineWidth = 0; // pixels
    // Text
    std::string text;
    float fontSize = 40; // pixels
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    // Both: a clip rectangle (w = 0: none).
    Rect clip;
    // The UI element that drew it ({0, 0}: none), for layout checks.
    uint32_t ownerSlot = 0, ownerGeneration = 0;
};

struct Draw2DList {
    std::vector<Draw2DItem> items;
    bool worldSpace = false;
    Mat4 toWorld{1}; // world-space lists: list pixels to world units
    int order = 0;   // screen lists draw in rising order
    void clear() { items.clear(); }
    Draw2DItem& image(const Rect& r, Color c) {
        items.push_back({});
        items.back().rect = r;
        items.back().color = c;
        return items.back();
    }
    Draw2DItem& text(const Rect& r, const std::string& s, float size, Color c) {
        items.push_back({});
        auto& it = items.back();
        it.kind = Draw2DItem::Kind::Text;
        it.rect = r;
        it.text = s;
        it.fontSize = size;
        it.color = c;
        return it;
    }
};

// The frame's lists. The UI and services fill them in the Render phase before
// the renderer draws (modules with a lower order run first); the renderer
// clears them after drawing. Headless runs fill them too (nothing draws).
namespace Draw2D {
// Screen lists; `order` draws in rising order (UI 0, services overlay 100).
Draw2DList& screen(int order = 0);
std::vector<Draw2DList>& worldLists();
Draw2DList& addWorldList(const Mat4& toWorld);
std::vector<Draw2DList*> screenLists(); // sorted by order
void clearAll();
// Size of a text in pixels with the game font (DejaVu Sans); works headless.
Vec2 measureText(const std::string& utf8, float fontSize, bool bold);
// The same laid out in lines no wider than `width` as a wrapped text draws:
// the widest line and the height of all lines.
Vec2 measureWrapped(const std::string& utf8, float fontSize, bool bold, float width);
} // namespace Draw2D

} // namespace ls

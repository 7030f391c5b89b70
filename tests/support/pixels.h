// Pixel reading for render tests: images with the origin at the bottom-left
// (the screen convention), from PNG files or the live renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ls::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int distance(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first
    bool empty() const { return rgba.empty(); }
    // x, y in pixels from the bottom-left.
    Rgb at(int x, int y) const;
    Rgb at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels in [x0, x1) × [y0, y1) farther than `tolerance` from `c`.
    int countUnlike(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const;
    // Pixels farther than `tolerance` from the same pixel of `o` (all of
    // them when the sizes differ).
    int countUnlike(const Image& o, int tolerance) const;
};

Image loadPng(const std::string& path);
// The last frame of the running render module (empty when there is none).
Image grabFrame();
// The window as drawn so far, before it is shown (empty without one).
Image grabWindow();
// Windowed tests need a display; without one they are skipped.
bool haveDisplay();
Rgb toRgb(Color c);

} // namespace ls::test

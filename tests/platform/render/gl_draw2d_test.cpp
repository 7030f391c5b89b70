// Text drawn by GlDraw2D: glyph for glyph what SDL2_ttf rasterised, at
// every raster size, a power of two included (its texture is padded so that
// software GL keeps one program variant for all texts).
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/render/render_module.h"
#include "support/pixels.h"
#include "support/test_world.h"

namespace ls {
namespace {

bool powerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// The glyphs' coverage, 0…255, top row first.
std::vector<uint8_t> raster(int px, const char* s, int& w, int& h) {
    SDL_Surface* fill = TTF_RenderUTF8_Blended(Font::get(px, false), s, {255, 255, 255, 255});
    SDL_Surface* c = fill ? SDL_ConvertSurfaceFormat(fill, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::vector<uint8_t> out;
    w = c ? c->w : 0;
    h = c ? c->h : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(static_cast<uint8_t*>(c->pixels)[y * c->pitch + x * 4 + 3]);
    SDL_FreeSurface(c);
    SDL_FreeSurface(fill);
    return out;
}

TEST(GlDraw2D, TextOfAPowerOfTwoSizeShowsItsRasterTexelForPixel) {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    test::TestWorld tw([](EngineOptions& o) { o.headless = false; });
    RenderModule& m = *RenderModule::instance();
    // A size whose raster is a power of two across or high.
    const char* kText = "Pp";
    int px = 0, w = 0, h = 0;
    std::vector<uint8_t> want;
    for (int p = 8; p < 64 && !px; ++p) {
        want = raster(p, kText, w, h);
        if (powerOfTwo(w) || powerOfTwo(h)) px = p;
    }
    ASSERT_NE(px, 0) << "no size of the font rasterises to a power of two";

    // Placed on whole pixels, white over black: each pixel its texel's coverage.
    const int x0 = 20, y0 = 30;
    Draw2DList list;
    list.text({static_cast<float>(x0), static_cast<float>(y0), 200, static_cast<float>(h)}, kText,
              static_cast<float>(px), Color::white())
        .align = TextAlign::Left;
    m.renderer().drawCard(m.window().drawableSize(), list, Color{0, 0, 0, 1});
    int texW = 0, texH = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texH);
    EXPECT_FALSE(powerOfTwo(texW) || powerOfTwo(texH)) << texW << "x" << texH;
    const test::Image shown = test::grabWindow();
    int unlike = 0;
    for (int y = 0; y < h; ++y) // the raster's rows run top-down
        for (int x = 0; x < w; ++x)
            unlike += std::abs(shown.at(x0 + x, y0 + h - 1 - y).r -
                               want[static_cast<size_t>(y * w + x)]) > 1;
    EXPECT_EQ(unlike, 0) << px << " px, " << w << "x" << h;
}

} // namespace
} // namespace ls

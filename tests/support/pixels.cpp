/*
 * Loads or captures RGBA images and compares them pixel by pixel. loadPng, grabFrame and
 * grabWindow fill an Image, and at() turns its bottom-left coordinates into the stored order, top
 * row first; both countUnlike versions read through at(). A PNG that can't be loaded, or no
 * running render module, gives an empty Image.
 */
#include "support/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <epoxy/gl.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/render/render_module.h"

namespace ls::test {

Rgb Image::at(int x, int y) const {
    // Outside the image the result is at least 3000 away from any real colour, so such pixels
    // count as unlike at ordinary tolerances.
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1000, -1000, -1000};
    // Rows are flipped: in an image 4 wide and 3 high, (1, 0) lies in stored row 2, at byte (2 * 4
    // + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                static_cast<size_t>(x)) *
               4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Image::countUnlike(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (at(x, y).distance(c) > tolerance) ++n;
    return n;
}

int Image::countUnlike(const Image& o, int tolerance) const {
    if (o.width != width || o.height != height) return width * height;
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y).distance(o.at(x, y)) > tolerance) ++n;
    return n;
}

Image loadPng(const std::string& path) {
    Image img;
    int n = 0;
    // The last argument makes stb convert to four channels whatever the file holds; n receives the
    // file's own count.
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 4);
    if (!data) return {};
    img.rgba.assign(data, data + static_cast<size_t>(img.width * img.height * 4));
    stbi_image_free(data);
    return img;
}

Image grabFrame() {
    Image img;
    if (RenderModule* m = RenderModule::instance())
        if (!m->renderer().readPixels(img.rgba, img.width, img.height)) return {};
    return img;
}

Image grabWindow() {
    RenderModule* m = RenderModule::instance();
    if (!m) return {};
    Image img;
    img.width = static_cast<int>(m->window().drawableSize().x);
    img.height = static_cast<int>(m->window().drawableSize().y);
    std::vector<uint8_t> raw(static_cast<size_t>(img.width * img.height * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) // GL rows run bottom-up
        std::copy_n(raw.begin() + static_cast<long>(static_cast<size_t>(y) * row), row,
                    img.rgba.begin() +
                        static_cast<long>(static_cast<size_t>(img.height - 1 - y) * row));
    return img;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

Rgb toRgb(Color c) {
    auto ch = [](float v) {
        // Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, and 1.2 gives
        // 255.
        return static_cast<int>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

} // namespace ls::test

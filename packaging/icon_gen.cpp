// icon_gen: makes the desktop icons from a square screenshot of the icon
// scene, scaled down (a box filter over many samples reads better at 48 px
// than the scene drawn that small) and with rounded corners.
//   icon_gen SHOT.png OUTPUT_DIR SIZE...   writes OUTPUT_DIR/laststanding_SIZE.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Coverage of pixel (x, y) by a square of `size` with corners of `radius`:
// 1 inside, 0 outside, a one-pixel ramp along the edge.
float cornerCoverage(int x, int y, int size, float radius) {
    float cx = std::clamp(x + 0.5f, radius, size - radius);
    float cy = std::clamp(y + 0.5f, radius, size - radius);
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_gen SHOT.png OUTPUT_DIR SIZE...\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* shot = stbi_load(argv[1], &w, &h, &n, 4);
    if (!shot) {
        std::fprintf(stderr, "icon_gen: %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    // The middle square, should the shot not be one.
    int side = std::min(w, h);
    const unsigned char* square = shot + ((h - side) / 2 * w + (w - side) / 2) * 4;
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 16 || size > side) {
            std::fprintf(stderr, "icon_gen: size %s: expected 16 to %d\n", argv[i], side);
            status = 1;
            continue;
        }
        std::vector<unsigned char> icon(static_cast<size_t>(size) * size * 4);
        stbir_resize_uint8_srgb(square, side, side, w * 4, icon.data(), size, size, size * 4, 4, 3,
                                0);
        float radius = size * 0.18f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                icon[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<unsigned char>(
                    std::lround(255 * cornerCoverage(x, y, size, radius)));
        std::string out = std::string(argv[2]) + "/laststanding_" + std::to_string(size) + ".png";
        if (!stbi_write_png(out.c_str(), size, size, 4, icon.data(), size * 4)) {
            std::fprintf(stderr, "icon_gen: %s cannot be written\n", out.c_str());
            status = 1;
        }
    }
    stbi_image_free(shot);
    return status;
}

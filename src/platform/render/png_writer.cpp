/*
 * Checks that the buffer holds four bytes per pixel, passes it to stb_image_write and logs the
 * outcome.
 */
#include "platform/render/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/log.h"

namespace ls {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * 4)) {
        Log::error("screenshot " + path + ": no image to write");
        return false;
    }
    // The last argument is the row stride in bytes: rows are packed, so 100 pixels take 400.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::error("screenshot " + path + ": the file cannot be written");
        return false;
    }
    Log::info("screenshot written: " + path);
    return true;
}

} // namespace ls

/*
 * Streams a PNG encoding of the pixels through a callback into an OutputFile, whose close() result
 * decides whether the write counts as successful. The arguments are checked before the file is
 * opened, so a rejected image leaves an existing file untouched.
 */
#include "platform/render/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/log.h"
#include "platform/core/output_file.h"

namespace ls {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * 4)) {
        Log::error("screenshot " + path + ": no image to write");
        return false;
    }
    // Encoded through our own file: stb's writer does not look at what its
    // writes return.
    OutputFile out;
    if (!out.open("screenshot", path)) {
        Log::error("screenshot " + path + ": the file cannot be written");
        return false;
    }
    auto put = [](void* f, void* data, int size) {
        static_cast<OutputFile*>(f)->write(
            {static_cast<const char*>(data), static_cast<size_t>(size)});
    };
    // The last argument is the row stride: rows must be packed without padding, so a 540-pixel row
    // spans 2160 bytes.
    bool encoded = stbi_write_png_to_func(put, &out, width, height, 4, rgba.data(), width * 4);
    // Closed before either result is tested, so a failed encoding also ends the file.
    bool written = out.close();
    if (!encoded) Log::error("screenshot " + path + ": the image cannot be encoded");
    if (!written || !encoded) return false;
    Log::info("screenshot written: " + path);
    return true;
}

} // namespace ls

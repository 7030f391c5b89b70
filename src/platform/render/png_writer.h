// Writes RGBA pixels (top row first) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ls {

// False (with one error line) when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace ls

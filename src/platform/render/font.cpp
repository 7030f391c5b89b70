/*
 * Opens DejaVu fonts through SDL_ttf on first use and caches them by pixel size and weight. The
 * cache owns the fonts, so callers must not close them, and pointers from get() end with
 * closeAll().
 */
#include "platform/render/font.h"

#include <SDL_ttf.h>
#include <filesystem>
#include <map>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace ls::Font {
namespace {
std::map<std::pair<int, bool>, TTF_Font*>& cache() {
    static std::map<std::pair<int, bool>, TTF_Font*> c;
    return c;
}
// Shared by both kinds of failure, so one line is logged in total.
bool reported = false;
} // namespace

std::string path(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string local =
        (hasContext() ? context().assetRoot : std::string("assets")) + "/fonts/" + file;
    // The asset folder's copy wins over the system's.
    if (std::filesystem::exists(local)) return local;
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

TTF_Font* get(int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(pixelSize, bold);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported) Log::error(std::string("font: SDL_ttf cannot start: ") + TTF_GetError());
        reported = true;
        return cache()[key] = nullptr;
    }
    std::string p = path(bold);
    TTF_Font* f = TTF_OpenFont(p.c_str(), pixelSize);
    if (!f && !reported) {
        Log::error("font: " + p +
                   " cannot be opened (install fonts-dejavu-core): " + TTF_GetError());
        reported = true;
    }
    // A failed open is cached as null too, so it is not tried again until closeAll().
    return cache()[key] = f;
}

void closeAll() {
    for (auto& [k, f] : cache())
        if (f) TTF_CloseFont(f);
    cache().clear();
}

} // namespace ls::Font

/*
 * Opens the game font at each wanted pixel size and weight, and remembers both the open fonts and
 * the text sizes measured with them. measure gets its font through get, which starts SDL_ttf on
 * first need and asks path for the file. The size lists are keyed by font pointer, so closeAll has
 * to empty both maps together.
 */
#include "platform/render/font.h"

#include <SDL_ttf.h>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace ls::Font {
namespace {
std::map<std::pair<int, bool>, TTF_Font*>& cache() {
    static std::map<std::pair<int, bool>, TTF_Font*> c;
    return c;
}
bool reported = false;

// Texts measured before, per open font: a UI lays out the same labels each
// frame, and shaping them again was most of its pass.
using Sizes = std::unordered_map<std::string, std::pair<int, int>>;
std::unordered_map<TTF_Font*, Sizes>& measured() {
    static std::unordered_map<TTF_Font*, Sizes> m;
    return m;
}
// Texts that change every frame (a clock) start the font's list over.
constexpr size_t kMeasuredMax = 1024;
} // namespace

std::string path(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string local =
        (hasContext() ? context().assetRoot : std::string("assets")) + "/fonts/" + file;
    if (std::filesystem::exists(local)) return local;
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

// Failures are cached as null too, so a missing font is not tried again for that size and weight
// until closeAll.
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
    return cache()[key] = f;
}

bool measure(int pixelSize, bool bold, const std::string& utf8, int& w, int& h) {
    TTF_Font* f = get(pixelSize, bold);
    if (!f) return false;
    Sizes& known = measured()[f];
    if (auto it = known.find(utf8); it != known.end()) {
        w = it->second.first;
        h = it->second.second;
        return true;
    }
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return false;
    // Dropping the whole list before the insert caps it at 1024 texts per font; labels still in
    // use are measured once more.
    if (known.size() >= kMeasuredMax) known.clear();
    known.emplace(utf8, std::make_pair(w, h));
    return true;
}

void closeAll() {
    // The sizes must go too: a font opened later may get a closed one's address and would find
    // stale sizes. Pointers from get are dead after this.
    measured().clear();
    for (auto& [k, f] : cache())
        if (f) TTF_CloseFont(f);
    cache().clear();
}

} // namespace ls::Font

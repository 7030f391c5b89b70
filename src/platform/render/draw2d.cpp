/*
 * Keeps the frame's 2D lists in two static vectors, one for the screen and one for world space,
 * and measures text for layout. Callers append items through the returned references, and clearAll
 * readies both vectors for the next frame. Wrapped measuring builds on measureText, which
 * estimates when no font can measure.
 */
#include "platform/render/draw2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"

namespace ls::Draw2D {
namespace {
std::vector<Draw2DList>& screens() {
    static std::vector<Draw2DList> s;
    return s;
}
std::vector<Draw2DList>& worlds() {
    static std::vector<Draw2DList> w;
    return w;
}
} // namespace

// Adding a list may move the others, so a returned reference holds only until an order not yet
// present is asked for.
Draw2DList& screen(int order) {
    for (auto& l : screens())
        if (l.order == order) return l;
    screens().push_back({});
    screens().back().order = order;
    return screens().back();
}

std::vector<Draw2DList>& worldLists() {
    return worlds();
}

Draw2DList& addWorldList(const Mat4& toWorld) {
    worlds().push_back({});
    worlds().back().worldSpace = true;
    worlds().back().toWorld = toWorld;
    return worlds().back();
}

std::vector<Draw2DList*> screenLists() {
    std::vector<Draw2DList*> out;
    for (auto& l : screens())
        out.push_back(&l);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
    return out;
}

void clearAll() {
    // Screen lists stay and keep their order; world lists go whole, as addWorldList appends a new
    // one per call.
    for (auto& l : screens())
        l.clear();
    worlds().clear();
}

Vec2 measureText(const std::string& utf8, float fontSize, bool bold) {
    int size = static_cast<int>(std::lround(fontSize));
    int w = 0, h = 0;
    if (Font::measure(size, bold, utf8, w, h))
        return {static_cast<float>(w), static_cast<float>(h)};
    // No font: a fair estimate keeps layouts sane.
    return {0.55f * fontSize * static_cast<float>(utf8.size()), 1.2f * fontSize};
}

Vec2 measureWrapped(const std::string& utf8, float fontSize, bool bold, float width) {
    // Greedy by words, as the font library breaks lines.
    float widest = 0, lineHeight = measureText("Ag", fontSize, bold).y;
    int lines = 0;
    std::string line;
    auto flush = [&] {
        widest = std::max(widest, measureText(line, fontSize, bold).x);
        ++lines;
        line.clear();
    };
    size_t at = 0;
    while (at <= utf8.size()) {
        size_t end = utf8.find_first_of(" \n", at);
        if (end == std::string::npos) end = utf8.size();
        std::string word = utf8.substr(at, end - at);
        std::string wider = line.empty() ? word : line + " " + word;
        // The empty-line test gives a word wider than `width` its own unbroken line, so the result
        // can exceed `width`.
        if (!line.empty() && measureText(wider, fontSize, bold).x > width) {
            flush();
            line = word;
        } else {
            line = wider;
        }
        if (end < utf8.size() && utf8[end] == '\n') flush();
        at = end + 1;
    }
    // Empty text counts as one line; a trailing newline adds none, so "a\n" is one line and
    // "a\n\nb" three.
    if (!line.empty() || lines == 0) flush();
    return {widest, lineHeight * static_cast<float>(lines)};
}

} // namespace ls::Draw2D

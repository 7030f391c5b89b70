// The game font (DejaVu Sans, regular and bold) opened through SDL2_ttf at
// any pixel size. Works without a window. A missing font is one error line;
// text then measures by an estimate and draws nothing.
#pragma once

#include <string>

struct _TTF_Font;

namespace ls::Font {
// The open font for a size (cached), or null when no font file is found.
_TTF_Font* get(int pixelSize, bool bold);
// The size `utf8` takes in that font, as TTF_SizeUTF8 gives it (kept), or
// false when there is no font or it cannot measure the text.
bool measure(int pixelSize, bool bold, const std::string& utf8, int& w, int& h);
// Where the font files are looked for: assets/fonts, then the system's.
std::string path(bool bold);
void closeAll();
} // namespace ls::Font

// What the screen shows at an object, for end-to-end tests: a script's
// `drawn PATH` asks for it, and once this frame's 2D lists are filled the
// texts drawn over the object's screen point go to the trace as
// {"k":"drawn","path":PATH,"text":...,"color":"#rrggbb","fill":"#rrggbb"}
// ("" when nothing is drawn there, as for a hidden label; color is the
// topmost text's, fill the topmost image's there). It reads the lists the
// renderer draws, so a label whose field holds a value it never shows reads
// as what it shows.
#pragma once

#include <memory>
#include <string>

#include "platform/core/module.h"

namespace ls::DrawnTextProbe {
void request(const std::string& path);
// The module that answers the requests as a frame is drawn.
std::unique_ptr<Module> makeModule();
} // namespace ls::DrawnTextProbe

// Clears the 2D lists as a headless frame starts (no renderer does).
#pragma once

#include <memory>

#include "platform/core/module.h"

namespace ls {

std::unique_ptr<Module> makeDraw2DReset();

} // namespace ls

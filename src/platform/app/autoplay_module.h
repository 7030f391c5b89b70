// --autoplay: a bot plays the scene it starts on, or the whole run from the
// menu when a bot for whole runs knows that scene.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/module.h"

namespace ls {

// `humanPace`: the bot at a person's pace, its jitter drawn from `seed`.
std::unique_ptr<Module> makeAutoplayModule(bool win, int rounds, bool humanPace, uint64_t seed);

} // namespace ls

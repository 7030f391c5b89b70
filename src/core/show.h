// Shows or hides a level-design object that may be missing (an optional
// panel, marker or effect): a missing one is simply skipped.
#pragma once

#include "platform/core/game_object.h"

namespace game {

inline void show(const ls::Ref<ls::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

} // namespace game

// Navigation buttons (Play, Retry, Next, Home and the levels' own Next) leave
// the scene. Once one of them has started a load, the scene is on its way
// out: further presses in it do nothing, so a double tap loads once and
// moves the level counter once.
#pragma once

#include "platform/core/scene_manager.h"

namespace game {

inline bool navigationStarted() {
    return ls::sceneManager().loading();
}

} // namespace game

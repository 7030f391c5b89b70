/*
 * Registers the follow camera, whose work is done in its header.
 */
#include "core/CameraFollowCustom.h"

namespace game {
LS_REGISTER_COMPONENT(CameraFollowCustom)
} // namespace game

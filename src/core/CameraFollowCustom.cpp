#include "core/CameraFollowCustom.h"

namespace game {
LS_COMPONENT_TYPE(CameraFollowCustom)
} // namespace game

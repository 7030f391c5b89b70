#include "core/Spin.h"

namespace game {
LS_COMPONENT_TYPE(Spin)
} // namespace game

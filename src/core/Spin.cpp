#include "core/Spin.h"

namespace game {
LS_REGISTER_COMPONENT(Spin)
} // namespace game

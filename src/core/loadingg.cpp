#include "core/loadingg.h"

namespace game {
LS_REGISTER_COMPONENT(loadingg)
} // namespace game

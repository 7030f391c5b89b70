#include "core/loadingg.h"

namespace game {
LS_COMPONENT_TYPE(loadingg)
} // namespace game

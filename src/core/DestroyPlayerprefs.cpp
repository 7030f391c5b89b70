#include "core/DestroyPlayerprefs.h"

namespace game {
LS_COMPONENT_TYPE(DestroyPlayerprefs)
} // namespace game

/*
 * Registers the component, whose flag is off by default, so adding it wipes nothing.
 */
#include "core/DestroyPlayerprefs.h"

namespace game {
LS_REGISTER_COMPONENT(DestroyPlayerprefs)
} // namespace game

#include "core/DestroyParticles.h"

namespace game {
LS_COMPONENT_TYPE(DestroyParticles)
} // namespace game

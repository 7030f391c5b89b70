#include "core/DestroyParticles.h"

namespace game {
LS_REGISTER_COMPONENT(DestroyParticles)
} // namespace game

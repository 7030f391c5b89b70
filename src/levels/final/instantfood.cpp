/*
 * Draws a new x between kMinX and kMaxX once at start and keeps the placed y and z.
 */
#include "levels/final/instantfood.h"

#include "platform/core/random.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(instantfood)

void instantfood::reflect(Reflector<instantfood>& r) {
    r.field("v", &instantfood::v);
}

void instantfood::start() {
    Vec3 p = transform().position();
    p.x = Random::range(kMinX, kMaxX);
    transform().setPosition(p);
}

} // namespace game

/*
 * Keeps the camera at its starting distance from the contestant by trailing it on every physics
 * step. start finds the contestant and measures the offset.
 */
#include "levels/final/endcamfollow.h"

#include "core/SmoothFollow.h"
#include "levels/final/endplayerctr.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(endcamfollow)

void endcamfollow::reflect(Reflector<endcamfollow>& r) {
    r.field("playercContainer", &endcamfollow::playercContainer);
    r.field("offset", &endcamfollow::offset);
    r.field("speed", &endcamfollow::speed);
    r.field("winfollow", &endcamfollow::winfollow);
}

void endcamfollow::start() {
    playercont = Ref<endplayerctr>(world().findObjectOfType<endplayerctr>(true));
    if (!playercont) return;
    playercContainer = Ref<GameObject>(&playercont->gameObject());
    // Measured from the scene's layout, so a value set for the field is replaced whenever a
    // contestant is found.
    offset = transform().position() - playercContainer->transform().position();
}

void endcamfollow::fixedUpdate() {
    // endplayerctr sets stopfolow when the fight opens and from then on moves the main camera
    // itself; trailing on would pull against it.
    if (!playercContainer || !playercont || playercont->stopfolow) return;
    trail(transform(), playercContainer->transform().position(), offset, speed,
          Time::fixedDeltaTime());
}

} // namespace game

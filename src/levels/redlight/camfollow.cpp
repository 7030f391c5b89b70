/*
 * Keeps the camera at its starting distance from the player's contestant: start measures the
 * offset once and update passes it to trail each frame.
 */
#include "levels/redlight/camfollow.h"

#include "core/SmoothFollow.h"
#include "levels/redlight/PlayerController.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(camfollow)

void camfollow::reflect(Reflector<camfollow>& r) {
    r.field("playercContainer", &camfollow::playercContainer);
    r.field("speed", &camfollow::speed);
    r.field("winfollow", &camfollow::winfollow);
}

void camfollow::start() {
    playercont = Ref<PlayerController>(world().findObjectOfType<PlayerController>(true));
    // The contestant found here replaces any object set in the scene; if there is none, that
    // object is trailed with a zero offset.
    if (playercont) {
        playercContainer = Ref<GameObject>(&playercont->gameObject());
        offset = transform().position() - playercContainer->transform().position();
    }
}

void camfollow::update() {
    if (!playercContainer) return;
    trail(transform(), playercContainer->transform().position(), offset, speed, Time::deltaTime());
}

} // namespace game

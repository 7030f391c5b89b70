/*
 * Eases a camera toward the player's position plus the offset measured at start; a player found in
 * the world replaces the container set through reflection.
 */
#include "levels/redlight/camfollow.h"

#include <algorithm>

#include "levels/redlight/PlayerController.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_REGISTER_COMPONENT(camfollow)

void camfollow::reflect(Reflector<camfollow>& r) {
    r.field("playercContainer", &camfollow::playercContainer);
    r.field("speed", &camfollow::speed);
    r.field("winfollow", &camfollow::winfollow);
}

void camfollow::start() {
    playercont = Ref<PlayerController>(world().findObjectOfType<PlayerController>(true));
    if (playercont) {
        playercContainer = Ref<GameObject>(&playercont->gameObject());
        offset = transform().position() - playercContainer->transform().position();
    }
}

void camfollow::update() {
    if (!playercContainer) return;
    Vec3 p = transform().position();
    // The share of the gap closed this frame: speed 5 and 0.02 s give 0.1. A 0.5 s hitch would
    // give 2.5, which the clamp cuts to 1 to prevent overshoot.
    float k = std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f);
    transform().setPosition(p + (playercContainer->transform().position() + offset - p) * k);
}

} // namespace game

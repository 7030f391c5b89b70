/*
 * Moves the camera after its target with one tween that is aimed anew each frame. start_follow
 * fixes the distance to keep and creates the tween; until then update does nothing.
 */
#include "levels/glassbridge/Level_4_cam.h"

#include "platform/tween/tweens.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_cam)

void Level_4_cam::reflect(Reflector<Level_4_cam>& r) {
    r.field("target", &Level_4_cam::target);
    r.field("targetLastPos", &Level_4_cam::targetLastPos);
    r.field("ofsset", &Level_4_cam::ofsset);
    r.field("speed_cam", &Level_4_cam::speed_cam);
    r.field("ease", &Level_4_cam::ease);
    r.field("is_active", &Level_4_cam::is_active);
    r.method("start_follow", &Level_4_cam::start_follow);
    r.requireSet("target", &Level_4_cam::target);
}

Vec3 Level_4_cam::followPoint() const {
    // Only height and depth follow. An offset of (2, 5, -8) and a target at (1, 3, 20) give (0, 8,
    // 12).
    Vec3 t = target->position();
    return {0, t.y + ofsset.y, t.z + ofsset.z};
}

void Level_4_cam::start_follow() {
    if (!target) return;
    // Must come before followPoint, which reads it.
    ofsset = transform().position() - target->position();
    Vec3 p = followPoint();
    tween.kill();
    // Kept alive after it completes, because update goes on changing and restarting this same
    // tween.
    tween = Tweens::move(transform(), p, speed_cam).setEase(ease).setKeepAlive(true);
    targetLastPos = p;
    is_active = true;
}

void Level_4_cam::update() {
    if (!is_active || !target) return;
    Vec3 p = followPoint();
    tween.changeEndValue(p, true);
    tween.restart();
    targetLastPos = p;
}

} // namespace game

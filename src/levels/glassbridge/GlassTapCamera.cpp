#include "levels/glassbridge/GlassTapCamera.h"

#include "core/SmoothFollow.h"
#include "platform/core/time.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(GlassTapCamera)

void GlassTapCamera::reflect(Reflector<GlassTapCamera>& r) {
    r.field("target", &GlassTapCamera::target);
    r.field("playPanel", &GlassTapCamera::playPanel);
    r.field("playOffset", &GlassTapCamera::playOffset);
    r.field("playPitch", &GlassTapCamera::playPitch);
    r.field("speed", &GlassTapCamera::speed);
    r.requireSet("target", &GlassTapCamera::target);
}

void GlassTapCamera::start() {
    if (target) offset_ = transform().position() - target->transform().position();
    pitch_ = transform().eulerAngles().x;
}

void GlassTapCamera::lateUpdate() {
    if (!target) return;
    // Once play has started the camera stays down, whatever the panels do.
    float k = followShare(speed, Time::deltaTime());
    Vec3 p = transform().position();
    if (!playing_ && playPanel && playPanel->activeInHierarchy()) {
        // A cut, not a glide: on the way down from the path's overview the
        // contestant would pass under the buttons.
        playing_ = true;
        offset_ = playOffset;
        pitch_ = playPitch;
        p = target->transform().position() + offset_;
        p.x = transform().position().x;
    }
    Vec3 want = target->transform().position() + offset_;
    // Along the bridge only: the view stays square to it when the
    // contestant changes column.
    p.z += (want.z - p.z) * k;
    // Height only follows the chosen offset, never the contestant's fall.
    p.y += (target->transform().position().y > -0.5f ? want.y - p.y : 0) * k;
    transform().setPosition(p);
    transform().setEulerAngles({pitch_, 0, 0});
}

} // namespace game

/*
 * Measures the offset to the target once in start, then hands it to trail on every lateUpdate;
 * without a target the camera is not moved here.
 */
#include "levels/survival/arenacam.h"

#include "core/SmoothFollow.h"
#include "platform/core/time.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(arenacam)

void arenacam::reflect(Reflector<arenacam>& r) {
    r.field("target", &arenacam::target);
    r.field("speed", &arenacam::speed);
    r.requireSet("target", &arenacam::target);
}

void arenacam::start() {
    if (target) offset_ = transform().position() - target->transform().position();
}

void arenacam::lateUpdate() {
    if (!target) return;
    trail(transform(), target->transform().position(), offset_, speed, Time::deltaTime());
}

} // namespace game

/*
 * Moves a camera after its target in lateUpdate, keeping the offset that start measured; without a
 * target it stays put.
 */
#include "levels/survival/arenacam.h"

#include <algorithm>

#include "platform/core/time.h"

namespace game {
using namespace ls;

LS_REGISTER_COMPONENT(arenacam)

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
    Vec3 p = transform().position();
    // At speed 4 a 0.02 s frame closes 0.08 of the gap; the cap at 1 prevents overshoot after a
    // long frame.
    float k = std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f);
    transform().setPosition(p + (target->transform().position() + offset_ - p) * k);
}

} // namespace game

/*
 * Moves and turns a prop toward its targets each frame and puts it back at its start values once
 * it is near enough. start() saves those values, the position in world space and the rotation as
 * local Euler angles, and raises a threshold that is too small.
 */
#include "core/PropMovementScript.h"

#include <cmath>

#include "platform/core/time.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(PropMovementScript)

void PropMovementScript::reflect(Reflector<PropMovementScript>& r) {
    r.field("TrahsHold", &PropMovementScript::TrahsHold);
    r.field("isMoving", &PropMovementScript::isMoving);
    r.field("targetPosition", &PropMovementScript::targetPosition);
    r.field("speed", &PropMovementScript::speed);
    r.field("isRotating", &PropMovementScript::isRotating);
    r.field("targetRotation", &PropMovementScript::targetRotation);
    r.field("speedRotation", &PropMovementScript::speedRotation);
}

void PropMovementScript::start() {
    startPosition = transform().position();
    startRotation = transform().localEulerAngles();
    if (TrahsHold < 0.15f) TrahsHold = 0.15f;
}

namespace {
bool within(const Vec3& a, const Vec3& b, float limit) {
    // Each axis is tested alone: with a limit of 0.15, being 0.1 off on all three counts as
    // arrived, 0.2 off on one does not.
    return std::fabs(a.x - b.x) < limit && std::fabs(a.y - b.y) < limit &&
           std::fabs(a.z - b.z) < limit;
}
} // namespace

void PropMovementScript::update() {
    float dt = Time::deltaTime();
    if (isMoving) {
        Vec3 p = moveTowards(transform().position(), targetPosition, speed * dt);
        // Tests the new position, so the frame that arrives already shows the start.
        transform().setPosition(within(p, targetPosition, TrahsHold) ? startPosition : p);
    }
    if (isRotating) {
        Vec3 r =
            rotateTowards(transform().localEulerAngles(), targetRotation, speedRotation * dt, 1.0f);
        transform().setLocalEulerAngles(within(r, targetRotation, TrahsHold) ? startRotation : r);
    }
}

} // namespace game

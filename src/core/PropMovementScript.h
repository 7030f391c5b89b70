// Carries a prop from where it stands toward a target, snapping it back to
// the start on arrival, over and over (and the same for its rotation).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class PropMovementScript : public ls::Behaviour {
    LS_COMPONENT(PropMovementScript)
public:
    float TrahsHold = 0.15f; // units (or degrees) per axis; at least 0.15
    bool isMoving = false;
    ls::Vec3 targetPosition{0};
    float speed = 1; // units per second
    bool isRotating = false;
    ls::Vec3 targetRotation{0}; // Euler degrees
    float speedRotation = 1;    // radians per second
    ls::Vec3 startPosition{0}, startRotation{0};
    static void reflect(ls::Reflector<PropMovementScript>& r);

    void start() override;
    void update() override;
};

} // namespace game

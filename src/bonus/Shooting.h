// Shooting: the flick on one basketball. Press on the ball, then slide the
// finger off it while still touching: the ball is thrown at that moment,
// steered sideways by the horizontal drag (screen pixels), with height and
// depth fixed by the level design.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace game {

class Shooting : public ls::Behaviour {
    LS_COMPONENT(Shooting)
public:
    int forceX = 0, forceY = 0, forceZ = 0; // N per pixel of drag (x), N (y, z)
    bool shooting = false;                  // a flick has started on this ball
    ls::Vec3 start{0};                      // pointer where the flick started (pixels)
    ls::Vec3 end{0};                        // pointer where it left the ball (pixels)
    static void reflect(ls::Reflector<Shooting>& r);

    void update() override;
    void onPointerDown() override;
    void onPointerExit() override;
    ls::Routine newBall();

    // The one-off force of a flick from `from` to `to` (screen pixels).
    ls::Vec3 throwForce(ls::Vec3 from, ls::Vec3 to) const;
};

} // namespace game

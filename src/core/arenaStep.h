// The physics step of a contestant steered by the stick, which red light and
// the brawl share: while the run drives it (or it is still falling after a
// loss), it is kept inside the arena's half-extents, then moved by its own
// `move` or held still.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace game {

template <class Contestant> void arenaStep(Contestant& c, void (Contestant::*move)()) {
    bool driven = (c.GmRun && !c.die && !c.win) || (c.die && !c.chwya);
    if (!driven) return;
    ls::Vec3 p = c.transform().position();
    p.x = std::clamp(p.x, -c.maxX, c.maxX);
    p.z = std::clamp(p.z, -c.maxZ, c.maxZ);
    if (p != c.transform().position()) c.transform().setPosition(p);
    if (!Contestant::canMove || !c.thisRigidbody) return;
    if (c.move)
        (c.*move)();
    else
        c.thisRigidbody->setVelocity({0, 0, 0});
}

} // namespace game

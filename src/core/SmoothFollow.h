// The smoothing the follow cameras share: each step closes `rate` × dt of
// the gap (all of it at most) between where the camera is and where it
// wants to be, so it trails a moving target and settles on a still one.
// Each camera configures what it follows, at which offset, in which hook.
#pragma once

#include <algorithm>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

// The share of the gap one step of `dt` seconds closes at `rate` per second.
inline float followShare(float rate, float dt) {
    return std::clamp(rate * dt, 0.0f, 1.0f);
}

inline ls::Vec3 followStep(ls::Vec3 from, ls::Vec3 goal, float rate, float dt) {
    return from + (goal - from) * followShare(rate, dt);
}

// Moves `camera` one step toward `target` + `offset`.
inline void trail(ls::Transform& camera, ls::Vec3 target, ls::Vec3 offset, float rate, float dt) {
    camera.setPosition(followStep(camera.position(), target + offset, rate, dt));
}

} // namespace game

// The tween factories. Each makes a playing tween with the default ease
// (OutQuad) that starts on the next Animate phase, capturing its start value
// then (after its delay). Durations in seconds, distances in world units.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace ls {

class Object;
class Transform;

namespace Tweens {

Tween move(Transform& target, const Vec3& to, float seconds);
Tween localMove(Transform& target, const Vec3& to, float seconds);
// To the orientation of these Euler angles (degrees), the shortest way.
Tween rotate(Transform& target, const Vec3& eulerDegrees, float seconds);
Tween localRotate(Transform& target, const Vec3& eulerDegrees, float seconds);
// Hops to `to`: the straight line from start to end, raised by an arc that
// peaks `power` units above it in the middle of each of the `jumps` hops
// (hops are evenly spaced in time). Lands exactly on `to`.
Tween jump(Transform& target, const Vec3& to, float power, int jumps, float seconds);
// Through the waypoints from the current position, at an even pace along
// the path's length.
Tween path(Transform& target, std::vector<Vec3> waypoints, float seconds, bool local = false);
// Calls `callback` after `seconds` of game time.
Tween delayedCall(float seconds, std::function<void()> callback);
Sequence sequence();

// Kills every tween whose target or link is `object` (a Transform or its
// GameObject); with `complete` they first jump to their end.
int kill(const Object& object, bool complete = false);
int killAll();

} // namespace Tweens
} // namespace ls

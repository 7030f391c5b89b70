// Checks for values that must never reach Bullet, Detour or a transform.
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace ls {

inline bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace ls

/*
 * Converts between quaternions and Euler degrees, folds angles, and steps numbers and vectors
 * towards a target, all without stored state. eulerFromQuat undoes quatFromEuler but folds its
 * results, so a pitch of -30 comes back as 330. rotateTowards turns only the direction and leaves
 * the length to the scalar moveTowards.
 */
#include "platform/core/math.h"

#include <cmath>

namespace ls {

Quat quatFromEuler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float wrapAngle360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, so results this
    // close to a full turn become 0.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

float deltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20 below.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

Vec3 eulerFromQuat(const Quat& qin) {
    // Inverse of Y·X·Z: pitch from the forward vector's drop, then yaw and roll.
    Quat q = glm::normalize(qin);
    Mat4 m = glm::mat4_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapAngle360(x * kRad2Deg), wrapAngle360(y * kRad2Deg), wrapAngle360(z * kRad2Deg)};
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The second test keeps the division below from a zero length even when maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
    float la = glm::length(current), lb = glm::length(target);
    // A vector of almost no length has no direction to turn, so it moves in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return moveTowards(current, target, maxMagnitude);
    Vec3 a = current / la, b = target / lb;
    float c = std::fmax(-1.0f, std::fmin(1.0f, glm::dot(a, b)));
    float angle = std::acos(c);
    float len = moveTowards(la, lb, maxMagnitude);
    if (angle <= maxRadians) return b * len;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis will do.
        axis = glm::cross(a, std::fabs(a.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    axis = glm::normalize(axis);
    return glm::angleAxis(maxRadians, axis) * a * len;
}

} // namespace ls

// Vector maths shared by every module: GLM types under short names, plus the
// few helpers the engine and the game need (Euler angles in degrees, 0…360).
#pragma once

#include <climits>

#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace ls {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel 0…1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// A wide result held to the int range, so that a huge stored count stays at
// its end instead of wrapping round.
constexpr int clampToInt(long long v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual
// game-engine order: roll, pitch, yaw).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each folded into 0…360.
Vec3 eulerFromQuat(const Quat& q);
// Folds an angle in degrees into 0…360.
float wrapAngle360(float degrees);
// Shortest signed difference b − a in degrees, in −180…180.
float deltaAngle(float a, float b);

// Moves `current` toward `target` by at most `maxDelta` units (no overshoot).
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
// Turns the vector `current` toward `target` by at most `maxRadians`, its
// length changing toward the target's by at most `maxMagnitude`.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);

inline Vec3 vecForward() {
    return {0, 0, 1};
}
inline Vec3 vecUp() {
    return {0, 1, 0};
}
inline Vec3 vecRight() {
    return {1, 0, 0};
}

} // namespace ls

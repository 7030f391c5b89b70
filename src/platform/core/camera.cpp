#include "platform/core/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine_context.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace ls {

LS_COMPONENT_TYPE(Camera)

void Camera::reflect(Reflector<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClip", &Camera::nearClip);
    r.field("farClip", &Camera::farClip);
    r.field("orthographic", &Camera::orthographic);
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("backgroundColor", &Camera::backgroundColor);
    r.field("clearWithSky", &Camera::clearWithSky);
    r.field("depth", &Camera::depth);
    r.field("fogStart", &Camera::fogStart);
    r.field("fogEnd", &Camera::fogEnd);
}

Frustum Frustum::of(const Mat4& m) {
    // Rows of the matrix combined per clip-space bound (Gribb and Hartmann).
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (Vec4& p : f.planes) {
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::seesSphere(Vec3 center, float radius) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
}

bool Frustum::seesBox(Vec3 mn, Vec3 mx) const {
    for (const Vec4& p : planes) {
        // The corner farthest along the plane's inward normal.
        Vec3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::seesSweptBox(Vec3 mn, Vec3 mx, Vec3 dir, float length) const {
    for (const Vec4& p : planes) {
        Vec3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        // The sweep reaches further inside only when it runs towards the inside.
        float reach = std::max(0.0f, glm::dot(Vec3(p), dir)) * length;
        if (glm::dot(Vec3(p), far) + p.w + reach < 0) return false;
    }
    return true;
}

// Asked for several times a frame, so it reads the cameras' own list rather
// than searching every type.
Camera* Camera::main() {
    if (Camera* c = world().findOfFinalType<Camera>([](const Camera& c) {
            return c.enabled() && (c.gameObject().compareTag("MainCamera") ||
                                   c.gameObject().name() == "Main Camera");
        }))
        return c;
    return world().findOfFinalType<Camera>([](const Camera& c) { return c.enabled(); });
}

Vec2 Camera::screenSize() const {
    Vec2 s = hasContext() && context().input ? context().input->screenSize : Vec2(1080, 1920);
    return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x / s.y;
}

Mat4 Camera::viewMatrix() const {
    // World space keeps the usual game convention: looking down +Z with +Y
    // up, +X is to the right. GL looks down −Z, so the view mirrors Z; the
    // mirror flips triangle winding, which the renderer accounts for.
    Vec3 pos = transform().position();
    Quat rot = transform().rotation();
    Mat4 m =
        glm::translate(Mat4(1), pos) * glm::mat4_cast(rot) * glm::scale(Mat4(1), Vec3(1, 1, -1));
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClip, farClip);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec2 size = screenSize();
    Vec2 ndc = {screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1};
    Mat4 inv = glm::inverse(viewProjection());
    Vec4 nearP = inv * Vec4(ndc, -1, 1);
    Vec4 farP = inv * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    // Starts on the near plane, as a pick ray should.
    Ray r;
    r.origin = a;
    r.direction = glm::normalize(b - a);
    return r;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Ray r = screenPointToRay({screen.x, screen.y});
    // Depth is measured along the camera's forward axis.
    Vec3 fwd = transform().forward();
    Vec3 camPos = transform().position();
    float along = glm::dot(r.direction, fwd);
    if (orthographic) return r.origin + r.direction * (screen.z - glm::dot(r.origin - camPos, fwd));
    if (std::abs(along) < 1e-6f) return r.origin;
    return camPos + r.direction * (screen.z / along);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec4 clip = viewProjection() * Vec4(world, 1);
    Vec2 size = screenSize();
    float depth = glm::dot(world - transform().position(), transform().forward());
    if (std::abs(clip.w) < 1e-9f) return {0, 0, depth};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, depth};
}

} // namespace ls

// Camera: projection maths (perspective or orthographic) and the screen
// mapping used by input, physics queries and the renderer. Screen points are
// pixels with the origin at the bottom-left of the window (the input state's
// screen size).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace ls {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 at(float d) const { return origin + direction * d; }
};

// The six planes of a view volume, for "could this be on screen" tests.
struct Frustum {
    Vec4 planes[6]; // inward normals: dot(xyz, p) + w >= 0 inside

    static Frustum of(const Mat4& viewProjection);
    bool seesSphere(Vec3 center, float radius) const;
    // Conservative: a box across a corner outside two planes still counts.
    bool seesBox(Vec3 min, Vec3 max) const;
    // The box swept `length` units along `direction` (unit): could anything
    // it covers be seen? For shadow casters: a shadow falls along the light.
    bool seesSweptBox(Vec3 min, Vec3 max, Vec3 direction, float length) const;
};

class Camera final : public Component {
    LS_COMPONENT(Camera)
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;  // units
    float farClip = 1000;   // units
    bool orthographic = false;
    float orthographicSize = 5; // half the view height, units
    Color backgroundColor{0.53f, 0.78f, 0.95f, 1};
    bool clearWithSky = true; // a sky gradient instead of the flat colour
    int depth = 0;            // cameras draw in rising depth order
    float fogStart = 18;      // units from the camera where haze begins
    float fogEnd = 75;        // units where the haze is full
    static void reflect(Reflector<Camera>& r);

    // The camera tagged "MainCamera" (or named "Main Camera") that is active
    // and enabled; else the first active camera; else null.
    static Camera* main();

    float aspect() const;
    Vec2 screenSize() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
    Frustum frustum() const { return Frustum::of(viewProjection()); }

    // Through a screen point (pixels, bottom-left origin).
    Ray screenPointToRay(Vec2 screen) const;
    // x, y in pixels, z = distance in front of the camera (units).
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // x, y in pixels; z = distance in front of the camera (negative: behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

} // namespace ls

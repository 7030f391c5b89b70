/*
 * Holds a capsule's measurements and builds its shape on request. Radius and height are stored raw
 * and made safe in shape(), while a bad direction is corrected in its setter, so direction_ stays
 * within 0 to 2.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_fields.h"

namespace ls {

LS_COMPONENT_TYPE(CapsuleCollider)

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    reflectColliderFields(r);
    r.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    r.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    r.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    changed();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider " + gameObject().path() + ": field 'direction' is " +
                   std::to_string(axis) + ", not 0, 1 or 2; using 1 (Y)");
        // shape() hands the axis on unchecked, and the physics world indexes the scale with it.
        axis = 1;
    }
    direction_ = axis;
    changed();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // Needed first, as it sets the height's lower limit: radius 1.5 with height 2 gives height 3.
    s.radius = safeSize(radius_, 0.5f, "radius");
    // A height below the diameter is a sphere, as the caps already meet.
    s.height = std::max(safeSize(height_, 2, "height"), 2 * s.radius);
    s.axis = direction_;
    return s;
}

} // namespace ls

/*
 * Holds a sphere's radius, reports each change through changed() and describes the shape on
 * request.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/physics/collider_fields.h"

namespace ls {

LS_COMPONENT_TYPE(SphereCollider)

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    reflectColliderFields(r);
    r.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // setRadius takes any value, so the size goes through safeSize here, with the default radius
    // passed along.
    s.radius = safeSize(radius_, 0.5f, "radius");
    return s;
}

} // namespace ls

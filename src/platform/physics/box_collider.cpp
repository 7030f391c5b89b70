/*
 * Keeps the box size as given and turns it into half extents when shape() is called, where bad
 * values are replaced.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/collider_fields.h"

namespace ls {

LS_COMPONENT_TYPE(BoxCollider)

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
    reflectColliderFields(r);
    r.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    changed();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = {safeSize(size_.x, 1, "size"), safeSize(size_.y, 1, "size"),
                     safeSize(size_.z, 1, "size")};
    // Size (2, 0, 4) has its 0 replaced by 1, giving (1, 0.5, 2).
    s.halfExtents *= 0.5f;
    return s;
}

} // namespace ls

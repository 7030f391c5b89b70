/*
 * Chooses between a convex hull, a box around the points and a box from boundsSize_, depending on
 * convex_ and how many points there are. shape() works on a copy of the points, so shifting them
 * for the hull leaves points_ mesh-local.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/collider_fields.h"

namespace ls {

LS_COMPONENT_TYPE(MeshCollider)

std::function<std::vector<Vec3>(GameObject&)> MeshCollider::meshPoints;

void MeshCollider::reflect(Reflector<MeshCollider>& r) {
    reflectColliderFields(r);
    r.property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
    r.property("boundsSize", &MeshCollider::boundsSize, &MeshCollider::setBoundsSize);
    r.field("points", &MeshCollider::points_);
}

void MeshCollider::setConvex(bool on) {
    convex_ = on;
    changed();
}

void MeshCollider::setBoundsSize(Vec3 s) {
    boundsSize_ = s;
    changed();
}

void MeshCollider::setPoints(std::vector<Vec3> p) {
    points_ = std::move(p);
    changed();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    std::vector<Vec3> pts = points_;
    if (pts.empty() && meshPoints) pts = meshPoints(gameObject());
    // Fewer than four points cannot enclose a volume, so they get a box even when convex.
    if (convex_ && pts.size() >= 4) {
        s.kind = ColliderShape::Kind::Hull;
        // The world places every shape at the centre; hull points are mesh-local.
        for (auto& p : pts)
            p -= center_;
        s.points = std::move(pts);
        return s;
    }
    s.kind = ColliderShape::Kind::Box;
    if (!pts.empty()) {
        Vec3 lo = pts.front(), hi = pts.front();
        for (auto& p : pts) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Bounds of the points, about the collider's centre.
        s.halfExtents = glm::max(glm::abs(hi - center_), glm::abs(lo - center_));
        // A flat mesh would otherwise have no thickness on one axis.
        s.halfExtents = glm::max(s.halfExtents, Vec3(0.0005f));
        return s;
    }
    // Reached only when neither source gave points.
    s.halfExtents = {safeSize(boundsSize_.x, 1, "boundsSize"),
                     safeSize(boundsSize_.y, 1, "boundsSize"),
                     safeSize(boundsSize_.z, 1, "boundsSize")};
    s.halfExtents *= 0.5f;
    return s;
}

} // namespace ls

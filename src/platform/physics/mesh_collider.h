// MeshCollider: the convex hull of the mesh's points when `convex` and points
// are known, else the mesh's box bounds (`center`, `boundsSize`). Points come
// from the level design ("points") or from the renderer through `meshPoints`.
#pragma once

#include <functional>
#include <vector>

#include "platform/physics/collider.h"

namespace ls {

class MeshCollider final : public Collider {
    LS_COMPONENT(MeshCollider)
public:
    static void reflect(Reflector<MeshCollider>& r);

    bool convex() const { return convex_; }
    void setConvex(bool on);
    Vec3 boundsSize() const { return boundsSize_; }
    void setBoundsSize(Vec3 s);
    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> p);
    ColliderShape shape() const override;

    // Set by the module that owns meshes: the local vertex positions of an
    // object's mesh (empty when it has none). Used when `points` is empty.
    static std::function<std::vector<Vec3>(GameObject&)> meshPoints;

private:
    bool convex_ = false;
    Vec3 boundsSize_{1}; // units: a primitive cube unless told otherwise
    std::vector<Vec3> points_;
};

} // namespace ls

// Transform: position, rotation and scale, local to the parent, with the
// ordered list of children. World values are derived and cached.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ls {

class Transform final : public Component {
    LS_COMPONENT(Transform)
    static void reflect(Reflector<Transform>& r);

    // Local space.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    const Mat4& localToWorld() const {
        if (dirty_) rebuildWorld();
        return world_;
    }
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(const Vec3& delta) { setPosition(position() + delta); }
    void rotate(const Vec3& eulerDegrees); // about the local axes
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy. setParent keeps the world pose when worldPositionStays.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Child by path of names separated by '/', inactive children included.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& other) const;

    // Rises whenever any pose changes anywhere, so a system copying poses
    // out can skip a pass in which nothing moved.
    static uint64_t poseEpoch() { return poseEpoch_; }
    // Rises each time the world matrix is worked out anew: a copy of the
    // pose taken at one version still holds while the version does.
    uint32_t worldVersion() const { return worldVersion_; }
    // No scale here or above: the world matrix's first three columns are the
    // world rotation's, with no lengths to divide out.
    bool worldUnscaled() const {
        localToWorld();
        return worldUnscaled_;
    }

private:
    inline static uint64_t poseEpoch_ = 0;
    friend class GameObject;
    friend class World;
    void markDirty();
    void markChildrenDirty();
    void rebuildWorld() const;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1};
    // The local rotation and scale's columns, and the bits they came from.
    mutable Vec3 basis_[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    mutable Quat basisRotation_{1, 0, 0, 0};
    mutable Vec3 basisScale_{1};
    mutable bool dirty_ = true;
    mutable uint32_t worldVersion_ = 0;
    // Every child is dirty: marking this one dirty again need not visit them
    // (a crowd moving its roots would otherwise touch every child each frame).
    mutable bool childrenDirty_ = false;
    mutable bool worldUnscaled_ = true;
};

} // namespace ls

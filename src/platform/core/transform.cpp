#include "platform/core/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace ls {

LS_COMPONENT_TYPE(Transform)

void Transform::reflect(Reflector<Transform>& r) {
    r.property("position", &Transform::localPosition, &Transform::setLocalPosition);
    r.property("rotation", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
    r.property("scale", &Transform::localScale, &Transform::setLocalScale);
}

void Transform::markDirty() {
    // Counted before the early return, since a second move of an already dirty transform is still
    // a change that pose copiers must notice.
    ++poseEpoch_;
    // A dirty transform's descendants are dirty too (a child's world matrix
    // is only ever rebuilt after its parent's), so the walk can stop here.
    if (dirty_) return;
    dirty_ = true;
    markChildrenDirty();
}

void Transform::markChildrenDirty() {
    // The flag holds until one child is rebuilt, when rebuildWorld clears it on the parent.
    // Children already dirty are passed over below, as their own descendants are dirty too.
    if (childrenDirty_) return;
    childrenDirty_ = true;
    // Leaves (a crowd's members) are marked here, with no call each.
    for (Transform* c : children_)
        if (!c->dirty_) {
            c->dirty_ = true;
            if (!c->children_.empty()) c->markChildrenDirty();
        }
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // compose expands the quaternion with formulas that hold for unit length only, so it is
    // normalized on the way in.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

namespace transform_compose {

// Four floats in one register (GCC and Clang on every target): a world
// matrix column is a sum of the parent's columns, so four lanes do it in
// the time of one.
using Lanes = float __attribute__((vector_size(16)));

Lanes lanes(const Vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}

// The local matrix's turning columns: the rotation's, scaled.
void localBasis(const Quat& q, const Vec3& s, Vec3 (&out)[3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    out[0] = Vec3((1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x);
    out[1] = Vec3(2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y);
    out[2] = Vec3(2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z);
}

// parent · translation · (the local turning columns) for affine matrices
// (last row 0 0 0 1): no product by that row's zeros.
void compose(const Mat4* parent, const Vec3& t, const Vec3 (&basis)[3], Mat4& out) {
    const Vec3 &a = basis[0], &b = basis[1], &c = basis[2];
    if (!parent) {
        out[0] = Vec4(a, 0);
        out[1] = Vec4(b, 0);
        out[2] = Vec4(c, 0);
        out[3] = Vec4(t, 1);
        return;
    }
    const Mat4& p = *parent;
    const Lanes px = lanes(p[0]), py = lanes(p[1]), pz = lanes(p[2]);
    // The parent's last row is 0 0 0 1, so the sums keep it.
    const Lanes cols[4] = {px * a.x + py * a.y + pz * a.z, px * b.x + py * b.y + pz * b.z,
                           px * c.x + py * c.y + pz * c.z,
                           px * t.x + py * t.y + pz * t.z + lanes(p[3])};
    std::memcpy(&out[0][0], cols, sizeof cols);
}

} // namespace transform_compose

void Transform::rebuildWorld() const {
    // A child carried by a moving parent keeps its own rotation and scale:
    // their columns are worked out again only when those bits change.
    if (std::memcmp(&basisRotation_, &localRotation_, sizeof localRotation_) != 0 ||
        std::memcmp(&basisScale_, &localScale_, sizeof localScale_) != 0) {
        transform_compose::localBasis(localRotation_, localScale_, basis_);
        basisRotation_ = localRotation_;
        basisScale_ = localScale_;
    }
    worldUnscaled_ = localScale_ == Vec3(1);
    if (parent_) {
        transform_compose::compose(&parent_->localToWorld(), localPosition_, basis_, world_);
        worldUnscaled_ = worldUnscaled_ && parent_->worldUnscaled_;
        parent_->childrenDirty_ = false;
    } else {
        transform_compose::compose(nullptr, localPosition_, basis_, world_);
    }
    dirty_ = false;
    ++worldVersion_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_; // what the world matrix would say
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return glm::normalize(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    if (parent_)
        setLocalPosition(parent_->inverseTransformPoint(p));
    else
        setLocalPosition(p);
}

void Transform::setRotation(const Quat& q) {
    if (parent_)
        setLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        setLocalRotation(q);
}

void Transform::rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the local axes; on the left it would turn about the
    // parent's.
    setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // A direction within about 2.6 degrees of up or its opposite leaves the sideways axis
    // undefined, so Z stands in: looking straight up with the default up gives a dot of 1.
    Vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f ? Vec3(0, 0, 1) : up;
    // quatLookAtLH gives +Z forward, matching forward().
    setRotation(glm::quatLookAtLH(dir, u));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // no cycles
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // Dividing by the new parent's scale keeps the product: world 6 under a parent of 2
            // becomes local 3. A zero parent scale cannot be divided out, so that axis takes the
            // world value as is.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localScale_ = ws;
        }
        markDirty();
        setRotation(wr);
        setPosition(wp);
    }
    // Needed when the local values are kept: they are unchanged, but a new parent means a new
    // world matrix.
    markDirty();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the size counts only the siblings: with three children, index
    // 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Walks one path part at a time and takes the first child with a matching name, without trying a
// later namesake if the rest fails. An empty path gives this transform, and ".." above a root
// gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        if (part == "..")
            next = cur->parent_;
        else if (part == ".")
            next = cur;
        else
            for (Transform* c : cur->children_)
                if (c->gameObject().name() == part) {
                    next = c;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace ls

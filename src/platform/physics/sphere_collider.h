// SphereCollider: a sphere of `radius` (units) around the centre; the largest
// axis of the object's scale scales it.
#pragma once

#include "platform/physics/collider.h"

namespace ls {

class SphereCollider final : public Collider {
    LS_COMPONENT(SphereCollider)
public:
    static void reflect(Reflector<SphereCollider>& r);

    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace ls

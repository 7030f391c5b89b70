// CapsuleCollider: a capsule of `radius` and end-to-end `height` (units)
// along `direction` (0 = X, 1 = Y, 2 = Z) around the centre.
#pragma once

#include "platform/physics/collider.h"

namespace ls {

class CapsuleCollider final : public Collider {
    LS_COMPONENT(CapsuleCollider)
public:
    static void reflect(Reflector<CapsuleCollider>& r);

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace ls

// BoxCollider: a box of `size` (units, before the object's scale) around the centre.
#pragma once

#include "platform/physics/collider.h"

namespace ls {

class BoxCollider final : public Collider {
    LS_COMPONENT(BoxCollider)
public:
    static void reflect(Reflector<BoxCollider>& r);

    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    ColliderShape shape() const override;

private:
    Vec3 size_{1};
};

} // namespace ls

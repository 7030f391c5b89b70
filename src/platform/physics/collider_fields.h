// The fields every collider declares for scene files: "isTrigger", "center".
#pragma once

#include "platform/core/reflect.h"
#include "platform/physics/collider.h"

namespace ls {

template <class T> void reflectColliderFields(Reflector<T>& r) {
    r.property("isTrigger", static_cast<bool (T::*)() const>(&Collider::isTrigger),
               static_cast<void (T::*)(bool)>(&Collider::setTrigger));
    r.property("center", static_cast<Vec3 (T::*)() const>(&Collider::center),
               static_cast<void (T::*)(Vec3)>(&Collider::setCenter));
}

} // namespace ls

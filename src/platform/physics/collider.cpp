/*
 * Tracks whether a collider is live and tells the physics world when it changes. Setters store a
 * value and call changed(), which reports only between onEnable and onDisable; a value set outside
 * that span just waits for the report onEnable makes.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ls {

void Collider::setTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    changed();
}

void Collider::setCenter(Vec3 c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        Log::error(typeName() + " " + gameObject().path() +
                   ": field 'center' is not finite; unchanged");
        return;
    }
    center_ = c;
    changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for each contact: compares type records, and builds no list.
    const TypeInfo* body = &Rigidbody::staticType();
    // Climbs from the collider's own object; a body that is not live is passed over, so one higher
    // up can still be found.
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (c->typeInfo() == body)
                if (auto* rb = static_cast<Rigidbody*>(c.get()); rb->inWorld_) return rb;
    return nullptr;
}

Vec3 Collider::worldCenter() const {
    return transform().transformPoint(center_);
}

void Collider::onEnable() {
    inWorld_ = true;
    if (auto* w = PhysicsWorld::instance()) w->colliderChanged(*this);
}

void Collider::onDisable() {
    inWorld_ = false;
    if (auto* w = PhysicsWorld::instance()) w->colliderRemoved(*this);
}

void Collider::changed() {
    if (!inWorld_) return;
    if (auto* w = PhysicsWorld::instance()) w->colliderChanged(*this);
}

float Collider::safeSize(float v, float fallback, const char* field) const {
    if (std::isfinite(v) && v > 0) return v;
    // -2 becomes 2, while 0, NaN and infinity take the fallback. warned_ is shared by all fields
    // of this collider, so a second bad field is replaced without a message.
    float safe = std::isfinite(v) && v != 0 ? std::abs(v) : fallback;
    if (!warned_) {
        warned_ = true;
        Log::error(typeName() + " " + gameObject().path() + ": field '" + field + "' is " +
                   std::to_string(v) + ", sizes must be positive; using " + std::to_string(safe));
    }
    return safe;
}

} // namespace ls

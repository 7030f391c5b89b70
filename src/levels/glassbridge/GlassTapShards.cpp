/*
 * Throws the child bodies apart once at start and then schedules the whole object for removal.
 * Directions are taken level from the object's own position, so the downward part comes from drop
 * alone.
 */
#include "levels/glassbridge/GlassTapShards.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(GlassTapShards)

void GlassTapShards::reflect(Reflector<GlassTapShards>& r) {
    r.field("force", &GlassTapShards::force);
    r.field("drop", &GlassTapShards::drop);
    r.field("spin", &GlassTapShards::spin);
    r.field("lifetime", &GlassTapShards::lifetime);
}

void GlassTapShards::start() {
    Vec3 centre = transform().position();
    for (Transform* c : transform().children()) {
        auto* body = c->gameObject().getComponent<Rigidbody>();
        if (!body) continue;
        Vec3 out = c->position() - centre;
        out.y = 0;
        float len = std::sqrt(out.x * out.x + out.z * out.z);
        // A shard almost at the centre has no usable direction; skipping the division avoids
        // dividing by zero.
        if (len > 1e-4f) out /= len;
        // With force at 2.5 the outward speed falls between 1.5 and 2.5, applied as a velocity
        // change so mass plays no part.
        float speed = force * Random::range(0.6f, 1.0f);
        body->addForce({out.x * speed, -drop * Random::range(0.5f, 1.0f), out.z * speed},
                       ForceMode::VelocityChange);
        body->addTorque(
            {Random::range(-spin, spin), Random::range(-spin, spin), Random::range(-spin, spin)},
            ForceMode::VelocityChange);
    }
    destroy(&gameObject(), lifetime);
}

} // namespace game

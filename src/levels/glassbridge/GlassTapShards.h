// The broken panel of the tap glass bridge: on start every shard (a child
// with a rigid body) is thrown outward from the panel's centre with a little
// tumble, and gravity takes it down into the drop.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class GlassTapShards : public ls::Behaviour {
    LS_COMPONENT(GlassTapShards)
public:
    float force = 2.5f; // units per second, outward speed of a shard
    float drop = 1.5f;  // units per second, downward speed at the break
    float spin = 8;     // radians per second, largest tumble
    float lifetime = 3; // seconds until the pieces are removed
    static void reflect(ls::Reflector<GlassTapShards>& r);

    void start() override;
};

} // namespace game

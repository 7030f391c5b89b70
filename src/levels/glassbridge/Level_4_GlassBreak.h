// The broken-panel template: when a copy is first shown, every shard gets a
// random push so the pieces scatter as they fall.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"

namespace game {

class Level_4_GlassBreak : public ls::Behaviour {
    LS_COMPONENT(Level_4_GlassBreak)
public:
    std::vector<ls::Ref<ls::Rigidbody>> list_glass_parts; // the shards
    float speed = 0;                                      // impulse scale
    static void reflect(ls::Reflector<Level_4_GlassBreak>& r);

    void start() override;
    void break_glasses();
};

} // namespace game

/*
 * Scatters the shards of a broken panel. Its start pushes every shard that is set once, with a
 * random impulse scaled by the common speed, and physics carries the pieces from there.
 */
#include "levels/glassbridge/Level_4_GlassBreak.h"

#include "platform/core/random.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_GlassBreak)

void Level_4_GlassBreak::reflect(Reflector<Level_4_GlassBreak>& r) {
    r.field("list_glass_parts", &Level_4_GlassBreak::list_glass_parts);
    r.field("speed", &Level_4_GlassBreak::speed);
    // Reports the first problem it finds; an empty string means the list is usable.
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_4_GlassBreak&>(c);
        if (self.list_glass_parts.empty()) return "list_glass_parts: needs at least one shard";
        for (size_t i = 0; i < self.list_glass_parts.size(); ++i)
            if (!self.list_glass_parts[i])
                return "list_glass_parts: element " + std::to_string(i) + " is not set";
        return {};
    });
}

void Level_4_GlassBreak::start() {
    break_glasses();
}

void Level_4_GlassBreak::break_glasses() {
    for (auto& shard : list_glass_parts) {
        if (!shard) continue;
        // The y draw has its bounds reversed on purpose: a whole number from
        // -4 to -2, so every shard is also pushed down.
        int x = Random::range(-2, 2);
        int y = Random::range(-2, -5);
        int z = Random::range(-2, 2);
        // With speed 3 and a draw of (1, -3, -2) the shard receives the impulse (3, -9, -6).
        shard->addForce(speed * Vec3(x, y, z), ForceMode::Impulse);
    }
}

} // namespace game

// EffectRandom: a tiny xorshift stream for visual effects. Each effect owns
// one, so particles and fragments never shift the game's seeded draws.
#pragma once

#include <cstdint>

namespace ls {

struct EffectRandom {
    uint32_t state = 0x9e3779b9u;
    // Mixes an object's slot in, so copies of one effect differ.
    void seed(uint32_t salt) {
        state ^= salt * 2654435761u;
        if (state == 0) state = 0x9e3779b9u; // xorshift never leaves zero
    }
    // Uniform in [0, 1).
    float next01() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace ls

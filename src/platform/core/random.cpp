/*
 * Draws integers and reals from the engine context's seeded generator; the free functions need a
 * current context.
 */
#include "platform/core/random.h"

#include "platform/core/engine_context.h"

namespace ls {

int RandomSource::range(int a, int b) {
    // Equal bounds return without a draw, so the call does not advance the seeded sequence.
    if (a == b) return a;
    int lo = a < b ? a : b + 1;
    int hi = a < b ? b - 1 : a;
    std::uniform_int_distribution<int> d(lo, hi);
    return d(engine_);
}

float RandomSource::range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    // Closed interval: draw on [0, 1] inclusive.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    // Both ends are reachable, as 0 and 2^24 convert to float exactly.
    float u = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    return a + (b - a) * u;
}

namespace Random {
int range(int a, int b) {
    return source().range(a, b);
}
float range(float a, float b) {
    return source().range(a, b);
}
float value() {
    return source().value();
}
RandomSource& source() {
    return context().random;
}
} // namespace Random

} // namespace ls

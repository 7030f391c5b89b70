#include "platform/core/random.h"

#include "platform/core/engine_context.h"

namespace ls {

namespace {
// 0 … range−1 by Lemire's method, as GCC's uniform_int_distribution draws
// from a 64-bit generator. Written out because the standard leaves the
// method to each library, and the browser build's (LLVM's) draws otherwise:
// a seed gives the same run on every platform.
uint64_t below(std::mt19937_64& g, uint64_t range) {
    __extension__ using Wide = unsigned __int128;
    Wide product = Wide(g()) * range;
    auto low = static_cast<uint64_t>(product);
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = Wide(g()) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}
} // namespace

int RandomSource::range(int a, int b) {
    if (a == b) return a;
    int lo = a < b ? a : b + 1;
    int hi = a < b ? b - 1 : a;
    // Offsets from lo in 64 bits (negative bounds wrap, as the library's do).
    const auto base = static_cast<uint64_t>(static_cast<int64_t>(lo));
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi)) - base + 1;
    return static_cast<int>(below(engine_, span) + base);
}

float RandomSource::range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    // Closed interval: draw on [0, 1] inclusive.
    float u = static_cast<float>(below(engine_, (1u << 24) + 1)) / static_cast<float>(1u << 24);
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

// The one seeded random generator (--seed), so headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace ls {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // Integer draw: a … b−1; with reversed bounds (a > b): b+1 … a; a == b: a.
    int range(int a, int b);
    // Real draw: any value in [a, b] (either order).
    float range(float a, float b);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

namespace Random {
int range(int a, int b);
float range(float a, float b);
float value();
RandomSource& source();
} // namespace Random

} // namespace ls

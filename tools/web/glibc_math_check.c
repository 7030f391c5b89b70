// Checks tools/web/glibc_math.sh's functions, built natively, against the
// system's libm, bit for bit (NaNs as NaNs): every float input of the
// one-argument functions at the step given (1: all 2^32), and samples of
// pairs for the two-argument ones.
//   glibc_math_check STEP  -> one line per function; exit 1 when any differ
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint32_t bitsOf(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}
static float floatOf(uint32_t u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}
static int same(float a, float b) { return bitsOf(a) == bitsOf(b) || (a != a && b != b); }

static uint64_t state = 88172645463325252ull;
static uint64_t next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}
// Raw bit patterns a quarter of the time, else magnitudes from 2^-16 to 2^15.
static float sample(void) {
    uint64_t r = next();
    if ((r & 3) == 0) return floatOf((uint32_t)(r >> 32));
    float v = ldexpf((float)(r >> 40) / (float)(1 << 24), (int)((r >> 8) & 31) - 16);
    return (r & 16) ? -v : v;
}

typedef float (*Fn1)(float);
typedef float (*Fn2)(float, float);

int main(int argc, char** argv) {
    uint64_t step = argc > 1 ? strtoull(argv[1], 0, 0) : 1;
    void* libm = dlopen("libm.so.6", RTLD_NOW);
    if (!libm) return 2;
    static const char* ones[] = {"sinf", "cosf", "tanf", "atanf", "asinf", "acosf", "expf"};
    static const Fn1 ours1[] = {sinf, cosf, tanf, atanf, asinf, acosf, expf};
    int failed = 0;
    for (int i = 0; i < 7; ++i) {
        Fn1 ref = (Fn1)dlsym(libm, ones[i]);
        uint64_t bad = 0, n = 0;
        for (uint64_t u = 0; u < (1ull << 32); u += step, ++n) {
            float x = floatOf((uint32_t)u);
            if (!same(ours1[i](x), ref(x)) && bad++ < 3)
                printf("  %s(%a): %a, glibc %a\n", ones[i], x, ours1[i](x), ref(x));
        }
        printf("%s: %llu of %llu inputs differ\n", ones[i], (unsigned long long)bad, (unsigned long long)n);
        failed |= bad != 0;
    }
    // sincosf against glibc's sinf and cosf (its own is the same code).
    {
        Fn1 s = (Fn1)dlsym(libm, "sinf"), c = (Fn1)dlsym(libm, "cosf");
        uint64_t bad = 0, n = 0;
        for (uint64_t u = 0; u < (1ull << 32); u += step * 7, ++n) {
            float x = floatOf((uint32_t)u), sv, cv;
            sincosf(x, &sv, &cv);
            bad += !same(sv, s(x)) || !same(cv, c(x));
        }
        printf("sincosf: %llu of %llu inputs differ\n", (unsigned long long)bad, (unsigned long long)n);
        failed |= bad != 0;
    }
    static const char* twos[] = {"atan2f", "hypotf", "powf"};
    static const Fn2 ours2[] = {atan2f, hypotf, powf};
    for (int i = 0; i < 3; ++i) {
        Fn2 ref = (Fn2)dlsym(libm, twos[i]);
        uint64_t bad = 0, n = (1ull << 32) / step;
        for (uint64_t k = 0; k < n; ++k) {
            float y = sample(), x = sample();
            if (k & 1) x = (float)(int)(x * 8) / 8; // grid points and zeros too
            if (i == 2 && (k & 2)) y = fabsf(y);     // powers of positive numbers mostly
            if (!same(ours2[i](y, x), ref(y, x)) && bad++ < 3)
                printf("  %s(%a, %a): %a, glibc %a\n", twos[i], y, x, ours2[i](y, x), ref(y, x));
        }
        printf("%s: %llu of %llu pairs differ\n", twos[i], (unsigned long long)bad, (unsigned long long)n);
        failed |= bad != 0;
    }
    return failed;
}

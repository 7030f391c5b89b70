#include "platform/render/process_clock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace ls {

namespace process_clock {
// The start time in seconds since boot, from /proc/self/stat (field 22, in
// clock ticks), or a negative number.
double startSinceBoot() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The command name (field 2) may hold spaces: count fields after its ')'.
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long ticks = 0;
    int field = 2;
    for (const char* q = p + 1; *q; ++q)
        if (*q == ' ' && ++field == 22) {
            if (std::sscanf(q + 1, "%llu", &ticks) != 1) return -1;
            long hz = sysconf(_SC_CLK_TCK);
            return hz > 0 ? static_cast<double>(ticks) / static_cast<double>(hz) : -1;
        }
    return -1;
}
} // namespace process_clock

double secondsSinceProcessStart() {
    static const double start = process_clock::startSinceBoot();
    static const auto firstCall = std::chrono::steady_clock::now();
    timespec now{};
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstCall).count();
}

} // namespace ls

// Preloaded into the game by the kill harness (LD_PRELOAD): counts the
// syncs (fsync, fdatasync) the game asks of the disk and, with
// LS_KILL_AT_SYNC=N, kills the game with SIGKILL on the Nth, before it
// reaches the disk. LS_SYNC_COUNT_FILE receives the count when the game ends.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kill_at_sync {

std::atomic<long> syncs{0};

long killAt() {
    static const long n = [] {
        const char* v = std::getenv("LS_KILL_AT_SYNC");
        return v ? std::atol(v) : 0L;
    }();
    return n;
}

void reached() {
    if (++syncs == killAt()) ::kill(::getpid(), SIGKILL);
}

struct CountAtExit {
    ~CountAtExit() {
        const char* path = std::getenv("LS_SYNC_COUNT_FILE");
        if (!path) return;
        if (std::FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%ld\n", syncs.load());
            std::fclose(f);
        }
    }
} countAtExit;

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace kill_at_sync

extern "C" int fsync(int fd) {
    static auto next = kill_at_sync::real<int (*)(int)>("fsync");
    kill_at_sync::reached();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static auto next = kill_at_sync::real<int (*)(int)>("fdatasync");
    kill_at_sync::reached();
    return next(fd);
}

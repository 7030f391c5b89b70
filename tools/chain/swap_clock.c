/* Preloaded into a windowed run: writes the monotonic time of every buffer
 * swap (one a frame) to $SWAP_CLOCK_FILE, so frame times can be read per
 * scene without touching the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = 0;
    static FILE* out = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (!out) {
        const char* path = getenv("SWAP_CLOCK_FILE");
        out = fopen(path ? path : "/dev/null", "w");
    }
    real(window);
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (out) fprintf(out, "%.6f\n", (double)ts.tv_sec + ts.tv_nsec / 1e9);
}

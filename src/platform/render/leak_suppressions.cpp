// Sanitizer builds: the window, GL driver and font libraries keep process-
// lifetime allocations (driver caches, D-Bus, font shaping tables) that
// LeakSanitizer would report at exit. Leaks in our own code still show.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL2_ttf\n"
           "leak:libdbus\n"
           "leak:libharfbuzz\n"
           "leak:libfreetype\n"
           "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGLdispatch\n"
           "leak:libglapi\n"
           "leak:libepoxy\n";
}
#endif

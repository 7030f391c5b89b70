#include "platform/render/window.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

#include "platform/core/log.h"

namespace ls {

Window::~Window() {
    close();
}

bool Window::open(const Settings& s, std::string& error) {
    const std::string headless = "; use --headless to run without one";
    // Asked for by name, SDL's windowless drivers are the caller's choice;
    // otherwise SDL falls back on them and the game would play unseen.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && *asked;
#if defined(__linux__) // a desktop: X11 or Wayland (a browser has neither)
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    if (!chosen && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        error = "window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" + headless;
        return false;
    }
    // No Wayland to try: its client library would say so on stderr.
    if (!chosen && unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("window: no display (") + SDL_GetError() + ")" + headless;
        return false;
    }
    initedVideo_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        error = "window: no display (SDL found none but its " + driver + " driver)" + headless;
        close();
        return false;
    }
    const int minor = s.gles ? 0 : 3;
    const std::string wanted = s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // Controllers are optional: without the subsystem the game plays by touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("window: no game controllers (") + SDL_GetError() + ")");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth in the window: frames are drawn into their own target and only
    // their colour is shown (2 MB less on a phone-sized window).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.width, s.height, flags);
    if (!window_) {
        error = std::string("window: cannot be created (") + SDL_GetError() + ")";
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = "window: no " + wanted + " context (" + SDL_GetError() + ")";
        close();
        return false;
    }
    glVersion_ = epoxy_gl_version();
    gles_ = !epoxy_is_desktop_gl();
    if (gles_ != s.gles || glVersion_ < 30 + minor) {
        error = std::string("window: ") + (gles_ ? "OpenGL ES " : "OpenGL ") +
                std::to_string(glVersion_ / 10) + "." + std::to_string(glVersion_ % 10) +
                " found, " + wanted + " needed";
        close();
        return false;
    }
    // The frame limiter paces frames; vsync would fight it.
    SDL_GL_SetSwapInterval(0);
    fullscreen_ = s.fullscreen;
    Log::info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL's video stays up until the process ends: quitting it unloads the
    // GL driver, which a later window in the same process would load again
    // (and sanitizer builds could no longer name the driver's allocations).
    initedVideo_ = false;
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
}

} // namespace ls

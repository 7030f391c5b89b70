// Window: the SDL window and its GL context: desktop OpenGL 3.3 core, or
// OpenGL ES 3.0 as on phones (the renderer keeps to what both have). Only
// windowed runs make one.
#pragma once

#include <string>

#include "platform/core/math.h"

struct SDL_Window;

namespace ls {

class Window {
public:
    struct Settings {
        int width = 540, height = 960; // pixels, portrait
        bool fullscreen = false;
        bool hidden = false; // offscreen: drawn and read back, never shown
        bool gles = false;   // OpenGL ES 3.0 instead of desktop GL 3.3 core
        std::string title = "Last Standing";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` (one line) when there is no display or no context
    // of the version asked for.
    bool open(const Settings& s, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Drawable size in pixels (may differ from the window size on HiDPI).
    Vec2 drawableSize() const;
    // Window size in the units of mouse events.
    Vec2 windowSize() const;
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    SDL_Window* handle() const { return window_; }
    // GL version of the context, e.g. 33 for 3.3 (30 for ES 3.0).
    int glVersion() const { return glVersion_; }
    bool gles() const { return gles_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool initedVideo_ = false;
    int glVersion_ = 0;
    bool gles_ = false;
};

} // namespace ls

// RenderModule: the windowed run's window, GL renderer and desktop input.
// It exists only in windowed runs (headless runs never need a display). The
// engine's list takes its real-time frame clock (with the frame limiter) and
// its screenshot writer for the engine.
//
// Frame: at Input it turns SDL events into the input state (and the window's
// pixel size into InputState::screenSize); at Render, after the UI and the
// services have filled the 2D lists, it draws, shows the frame and clears
// the lists.
#pragma once

#include <memory>
#include <string>

#include "platform/core/module.h"
#include "platform/core/time.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace ls {

class RenderModule : public Module {
public:
    // Lower-order modules (UI 0…, services) fill the 2D lists first.
    static constexpr int kOrder = 900;

    ~RenderModule() override;
    // Null with `error` when the window or GL cannot be made.
    // `followFocus`: the window's focus pauses the game.
    static std::unique_ptr<RenderModule> create(const Window::Settings& settings, bool followFocus,
                                                std::string& error);
    // The frame time the window paces (sleeps to the capped rate).
    float pacedFrameTime() { return limiter_.tick(Time::pacedFrameRate()); }
    // The running one, or null (headless).
    static RenderModule* instance();

    void run(FramePhase phase) override;
    unsigned phases() const override {
        return phaseBit(FramePhase::Input) | phaseBit(FramePhase::Render);
    }
    // Draws the frame now (also used by benchmarks) without showing it.
    void draw();
    bool screenshot(const std::string& path);

    Window& window() { return window_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    RenderModule() = default;
    void pollInput();
    // The loading card with its bar `progress` full, presented.
    void showCard(float progress);

    Window window_;
    std::unique_ptr<GlRenderer> renderer_;
    SdlInputSource input_;
    FrameLimiter limiter_;
    bool presented_ = false; // the first frame's time is logged once
    bool menuShown_ = false; // the first frame of the scene is logged once
};

} // namespace ls

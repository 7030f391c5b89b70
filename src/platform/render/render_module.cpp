#include "platform/render/render_module.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/render/png_writer.h"
#include "platform/render/process_clock.h"

namespace ls {

namespace {
RenderModule* current = nullptr;
} // namespace

RenderModule* RenderModule::instance() {
    return current;
}

RenderModule::~RenderModule() {
    if (current == this) current = nullptr;
    renderer_.reset(); // GL objects go while the context lives
    window_.close();
}

std::unique_ptr<RenderModule> RenderModule::create(const Window::Settings& settings,
                                                   bool followFocus, std::string& error) {
    std::unique_ptr<RenderModule> m(new RenderModule());
    Window::Settings s = settings;
    // LASTSTANDING_OFFSCREEN=1: drawn and read back without showing a window.
    const char* off = std::getenv("LASTSTANDING_OFFSCREEN");
    s.hidden = off && *off && *off != '0';
    if (!m->window_.open(s, error)) return nullptr;
    m->renderer_ = std::make_unique<GlRenderer>();
    if (!m->renderer_->init(4, error)) return nullptr;
    current = m.get();
    m->input_.setSizes(m->window_.windowSize(), m->window_.drawableSize());
    m->input_.setFollowFocus(followFocus);
    return m;
}

void RenderModule::pollInput() {
    InputState& in = Input::state();
    input_.setSizes(window_.windowSize(), window_.drawableSize());
    SdlInputSource::Requests req = input_.poll(in);
    if (req.toggleFullscreen) window_.toggleFullscreen();
    if (req.quit) quitApplication(0);
    in.screenSize = window_.drawableSize();
}

void RenderModule::draw() {
    Vec2 size = window_.drawableSize();
    renderer_->render(size);
}

void RenderModule::run(FramePhase phase) {
    if (phase == FramePhase::Input) {
        pollInput();
    } else if (phase == FramePhase::Render) {
        draw();
        renderer_->present(window_.drawableSize());
        window_.swap();
        Draw2D::clearAll();
        if (!presented_) {
            presented_ = true;
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.0f", secondsSinceProcessStart() * 1000);
            Log::info(std::string("render: first frame presented ") + ms +
                      " ms after the process started");
        }
    }
}

bool RenderModule::screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer_->readPixels(rgba, w, h)) {
        Log::error("screenshot " + path + ": nothing has been drawn yet");
        return false;
    }
    return writePng(path, rgba, w, h);
}

} // namespace ls

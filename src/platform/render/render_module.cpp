#include "platform/render/render_module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/render/loading_card.h"
#include "platform/render/png_writer.h"
#include "platform/render/process_clock.h"
#include "platform/render/program_cache.h"

namespace ls {

namespace {
RenderModule* current = nullptr;

// "render: <what> N ms after the process started", the moments a start is
// measured by.
void logMoment(const char* what) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.0f", secondsSinceProcessStart() * 1000);
    Log::info(std::string("render: ") + what + " " + ms + " ms after the process started");
}
} // namespace

RenderModule* RenderModule::instance() {
    return current;
}

RenderModule::~RenderModule() {
    // A module that failed in create() never became current, so its destructor must leave the
    // pointer alone.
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
    GlShader::setCacheFolder(ProgramCache::defaultFolder());
    m->renderer_ = std::make_unique<GlRenderer>();
    if (!m->renderer_->init(4, error)) return nullptr;
    // The first thing shown, before the scene loads or any 3D program is
    // built: those take longer than the window itself.
    m->showCard(0);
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
    // Read again, because the fullscreen toggle above may have changed the drawable size.
    in.screenSize = window_.drawableSize();
}

void RenderModule::draw() {
    Vec2 size = window_.drawableSize();
    renderer_->render(size);
}

void RenderModule::showCard(float progress) {
#ifdef __EMSCRIPTEN__
    // The page shows its own progress; a swap inside a browser's frame
    // shows nothing.
    (void)progress;
#else
    renderer_->drawCard(window_.drawableSize(),
                        LoadingCard::build(window_.drawableSize(), progress),
                        LoadingCard::kBackground);
    window_.swap();
    if (!presented_) {
        presented_ = true;
        logMoment("first frame presented");
    }
#endif
}

void RenderModule::run(FramePhase phase) {
    if (phase == FramePhase::Input) {
        pollInput();
    } else if (phase == FramePhase::Render) {
        if (!menuShown_) {
            // What this frame draws with, built one program at a time with
            // the card showing how far it has got.
            const int total = renderer_->programsToBuild();
            for (int built = 1; renderer_->buildNextProgram(); ++built)
                showCard(static_cast<float>(built) / static_cast<float>(std::max(1, total)));
        }
        draw();
        renderer_->present(window_.drawableSize());
        window_.swap();
        Draw2D::clearAll();
        if (!presented_) {
            presented_ = true;
            logMoment("first frame presented");
        }
        if (!menuShown_) {
            menuShown_ = true;
            logMoment("menu ready");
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
    // writePng() logs its own failures, so only the read failure is reported here.
    return writePng(path, rgba, w, h);
}

} // namespace ls

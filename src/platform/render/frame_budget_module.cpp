/*
 * Runs once per render phase: F3 toggles the overlay, one frame's counters go into the budget, a
 * finished second is emitted as a trace record, and the overlay list is refilled. The overlay
 * reads the last completed summary, so its numbers change once a second and are zero before the
 * first. While the overlay is hidden and tracing is off, nothing is counted.
 */
#include "platform/render/frame_budget_module.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/render/render_module.h"

namespace ls {

void FrameBudgetModule::run(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    if (!Input::state().keysDown.empty() && Input::keyDown("f3")) {
        shown_ = !shown_;
        // With tracing off, the return below skips drawOverlay(), so the list has to be emptied
        // here or the last overlay would stay on screen.
        if (!shown_) Draw2D::screen(kListOrder).clear();
    }
    // Nobody looks: no counting (the object walk is per frame and per object).
    if (!shown_ && !trace_) {
        // Forgets the clock, so the first frame after a pause counts 0 seconds instead of the
        // whole hidden stretch.
        started_ = false;
        return;
    }

    FrameBudget::Frame f;
    if (headless_) {
        f.seconds = Time::unscaledDeltaTime();
    } else {
        auto now = std::chrono::steady_clock::now();
        f.seconds = started_ ? std::chrono::duration<double>(now - last_).count() : 0;
        last_ = now;
        started_ = true;
    }
    // What the renderer drew last frame: this frame is not drawn yet.
    if (RenderModule* rm = RenderModule::instance()) {
        f.drawCalls = rm->renderer().stats().drawCalls;
        f.triangles = rm->renderer().stats().triangles;
    }
    for (const GameObject* g : world().objects())
        if (g) ++f.objects;
    if (budget_.add(f) && trace_) {
        const FrameBudget::Summary& s = budget_.summary();
        trace().emit("budget", {{"fps", s.fps},
                                {"frameMs", s.medianMs},
                                {"worstMs", s.worstMs},
                                {"drawCalls", s.drawCalls},
                                {"drawCallsMax", s.drawCallsMax},
                                {"triangles", s.triangles},
                                {"trianglesMax", s.trianglesMax},
                                {"objects", s.objects}});
    }
    drawOverlay();
}

void FrameBudgetModule::drawOverlay() {
    Draw2DList& list = Draw2D::screen(kListOrder);
    // Refilled each frame; a headless run has no renderer to clear it.
    list.clear();
    if (!shown_) return;
    Vec2 screen = Input::screenSize();
    const float size = std::max(12.0f, screen.y / 44);
    const float line = size * 1.3f, pad = size * 0.5f;
    std::vector<std::string> lines = FrameBudget::lines(budget_.summary());
    float width = 0;
    for (auto& l : lines)
        width = std::max(width, Draw2D::measureText(l, size, false).x);
    Rect box{pad, screen.y - pad - line * lines.size() - 2 * pad, width + 2 * pad,
             line * lines.size() + 2 * pad};
    auto& bg = list.image(box, Color(0, 0, 0, 0.75f));
    bg.shape = ImageShape::Rounded;
    bg.cornerRadius = pad;
    for (size_t i = 0; i < lines.size(); ++i) {
        Rect r{box.x + pad, box.y + box.h - pad - line * (i + 1), width, line};
        auto& t = list.text(r, lines[i], size, Color(0.75f, 1, 0.75f, 1));
        t.align = TextAlign::Left;
    }
}

} // namespace ls

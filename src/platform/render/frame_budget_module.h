// FrameBudgetModule: the frame budget in play. F3 shows or hides an overlay
// with frames per second, frame times, draw calls, triangles and live
// objects; with --frame-stats the same counters go to the trace once a
// second as "budget" records. Windowed runs time frames on the real clock;
// headless runs on the engine's fixed step, so their traces repeat.
#pragma once

#include <chrono>

#include "platform/core/module.h"
#include "platform/render/frame_budget.h"

namespace ls {

class FrameBudgetModule final : public Module {
public:
    // Before the renderer (900) in the render phase, after the services'
    // overlay (whose list it draws over).
    static constexpr int kOrder = 890;
    static constexpr int kListOrder = 200;

    FrameBudgetModule(bool traceEverySecond, bool headless)
        : trace_(traceEverySecond), headless_(headless) {}
    void run(FramePhase phase) override;
    unsigned phases() const override { return phaseBit(FramePhase::Render); }
    bool overlayShown() const { return shown_; }
    const FrameBudget& budget() const { return budget_; }

private:
    void drawOverlay();
    FrameBudget budget_;
    bool trace_;
    bool headless_;
    bool shown_ = false;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace ls

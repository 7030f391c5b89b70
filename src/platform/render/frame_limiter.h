// FrameLimiter: the windowed frame clock. Each tick waits until the frame's
// share of 1 / target seconds is used up (saving battery and heat), then
// returns the real time since the previous tick.
#pragma once

#include <chrono>
#include <functional>

namespace ls {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultFps = 60;
    static constexpr float kMaxFrameSeconds = 0.25f; // a stall (window drag) is not a leap

    // `targetFps` ≤ 0 means the default.
    float tick(int targetFps);
    // Seconds between ticks this limiter aims for.
    static double period(int targetFps) { return 1.0 / (targetFps > 0 ? targetFps : kDefaultFps); }

    // For tests: a fake clock and sleep.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::function<void(Clock::duration)> sleep;

private:
    Clock::time_point last_{};
    Clock::time_point deadline_{};
    bool started_ = false;
};

} // namespace ls

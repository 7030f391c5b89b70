/*
 * Paces the caller by waiting for a deadline that moves on one period per tick, then reports the
 * time since the previous tick, clamped.
 */
#include "platform/render/frame_limiter.h"

#include <algorithm>
#include <thread>

namespace ls {

float FrameLimiter::tick(int targetFps) {
    auto per = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(period(targetFps)));
    Clock::time_point t = now();
    if (!started_) {
        started_ = true;
        last_ = t;
        deadline_ = t + per;
        return static_cast<float>(period(targetFps));
    }
    if (t < deadline_) {
        if (sleep)
            sleep(deadline_ - t);
        else
            std::this_thread::sleep_until(deadline_);
        t = now();
    }
    // A late frame starts a fresh schedule instead of racing to catch up.
    deadline_ += per;
    // At 50 fps with a deadline of 100 ms, a tick at 115 ms keeps the next deadline of 120, while
    // one at 130 ms gets 150.
    if (deadline_ < t) deadline_ = t + per;
    float dt = std::chrono::duration<float>(t - last_).count();
    last_ = t;
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

} // namespace ls

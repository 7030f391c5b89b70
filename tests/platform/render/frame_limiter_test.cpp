/*
 * Checks frame pacing without real waiting: the limiter's clock and sleep are replaced by hooks on
 * one fake time, which moves only when a test adds work or the limiter sleeps. Each checked tick
 * gives the frame's length in seconds, compared with the target period, the stall or the cap. The
 * hooks must be attached before the first tick, or real time would mix with the fake.
 */
#include <gtest/gtest.h>

#include "platform/render/frame_limiter.h"

namespace ls {
namespace {

using namespace std::chrono;

// A fake clock: work takes `work` per frame, sleeping advances the clock.
struct FakeClock {
    FrameLimiter::Clock::time_point t{};
    nanoseconds slept{0};
    // The hooks capture this clock by pointer, so it must not move or go away while f still ticks.
    void attach(FrameLimiter& f) {
        f.now = [this] { return t; };
        f.sleep = [this](FrameLimiter::Clock::duration d) {
            slept += duration_cast<nanoseconds>(d);
            t += d;
        };
    }
};

TEST(FrameLimiter, HoldsFramesToTheTarget) {
    struct Case {
        int fps;
        double expectSeconds;
    } cases[] = {{60, 1.0 / 60}, {30, 1.0 / 30}, {-1, 1.0 / 60}, {0, 1.0 / 60}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.fps);
        FrameLimiter f;
        FakeClock clock;
        clock.attach(f);
        f.tick(c.fps);
        for (int i = 0; i < 10; ++i) {
            // 2 ms of work leaves about 14.7 ms to sleep at 60 fps and 31.3 ms at 30; targets of
            // -1 and 0 are held to 60.
            clock.t += milliseconds(2); // a light frame
            EXPECT_NEAR(f.tick(c.fps), c.expectSeconds, 1e-4);
        }
        EXPECT_GT(clock.slept, milliseconds(0));
    }
}

TEST(FrameLimiter, ALateFrameDoesNotMakeTheNextOnesRush) {
    FrameLimiter f;
    FakeClock clock;
    clock.attach(f);
    f.tick(60);
    clock.t += milliseconds(100); // a stall
    EXPECT_NEAR(f.tick(60), 0.1, 1e-3);
    clock.t += milliseconds(1);
    EXPECT_NEAR(f.tick(60), 1.0 / 60, 1e-3) << "the next frame still waits its full period";
    clock.t += seconds(3); // a very long stall is capped
    EXPECT_FLOAT_EQ(f.tick(60), FrameLimiter::kMaxFrameSeconds);
}

} // namespace
} // namespace ls

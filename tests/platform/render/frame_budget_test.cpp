// The frame budget's per-second summary.
#include <gtest/gtest.h>

#include "platform/render/frame_budget.h"

namespace ls {
namespace frame_budget_test {

TEST(FrameBudget, SummarisesEachSecondOfFrames) {
    struct Case {
        const char* what;
        std::vector<double> times; // seconds; the last one completes the second
        double fps, medianMs, worstMs;
    } cases[] = {
        {"steady 50 Hz", std::vector<double>(50, 0.02), 50, 20, 20},
        {"one hitch among fast frames", {0.1, 0.1, 0.1, 0.5, 0.1, 0.1}, 6, 100, 500},
        {"an even count takes the middle two", {0.2, 0.3, 0.3, 0.4}, 4 / 1.2, 300, 400},
        {"one long frame", {1.5}, 1 / 1.5, 1500, 1500},
    };
    // Each case feeds a new budget its times, then reads the summary of the second they complete.
    // For the hitch, six frames fill 1.0 s: 6 fps, a sorted middle of 100 ms and a worst of 500
    // ms.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameBudget b;
        // add() answers true only on the frame that brings the total to a second, so a case's
        // times may not reach it before the last: 0.2 + 0.3 + 0.3 is 0.8, and 0.4 makes 1.2.
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ(b.add({c.times[i], static_cast<int>(i), 0, 0}), i + 1 == c.times.size());
        const auto& s = b.summary();
        EXPECT_EQ(s.frames, static_cast<int>(c.times.size()));
        EXPECT_NEAR(s.fps, c.fps, 1e-6);
        EXPECT_NEAR(s.medianMs, c.medianMs, 1e-6);
        EXPECT_NEAR(s.worstMs, c.worstMs, 1e-6);
    }
}

TEST(FrameBudget, KeepsTheMostDrawCallsAndTrianglesOfTheSecondAndStartsAfresh) {
    FrameBudget b;
    b.add({0.4, 10, 100, 5});
    // The peak sits in the middle frame, so the maxima cannot come from the first or the last one.
    b.add({0.4, 250, 900, 5});
    ASSERT_TRUE(b.add({0.4, 12, 120, 6}));
    EXPECT_EQ(b.summary().drawCalls, 12);
    EXPECT_EQ(b.summary().drawCallsMax, 250);
    EXPECT_EQ(b.summary().triangles, 120);
    EXPECT_EQ(b.summary().trianglesMax, 900);
    EXPECT_EQ(b.summary().objects, 6);
    // Were the earlier 1.2 s still counted, this half second would already complete another.
    EXPECT_FALSE(b.add({0.5, 20, 0, 0}));
    ASSERT_TRUE(b.add({0.5, 30, 0, 0}));
    EXPECT_EQ(b.summary().drawCallsMax, 30) << "the previous second's peak is gone";
    EXPECT_EQ(b.summary().trianglesMax, 0);
    EXPECT_EQ(b.summary().frames, 2);
}

} // namespace frame_budget_test
} // namespace ls

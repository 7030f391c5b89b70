/*
 * Checks how the sweeping marker turns into a throw: the timing of the sweep, the three throw
 * zones and the second release that must do nothing. Each case builds its own MarbleYard and
 * releases through releaseAt at a chosen marker position. It then steps physics and reads the
 * velocity of the marble in play.
 */
#include <gtest/gtest.h>

#include "marble_yard.h"

namespace game::marbles_test {
namespace aim_bar_test {

TEST(MarbleAimBar, MarkerReachesTheEndInAboutSixtyFramesAndIsBackAfterTwoSeconds) {
    MarbleYard y; // one frame in: the marker has moved once
    int frames = 1, atEnd = -1, back = -1;
    while (frames < 400 && back < 0) {
        y.w.step(1);
        ++frames;
        if (atEnd < 0 && y.markerX() >= barpwr::kTrack) atEnd = frames;
        // Being at 0 counts only after the end was reached, or the marker's start could end the
        // loop.
        if (atEnd > 0 && y.markerX() <= 0) back = frames;
    }
    EXPECT_NEAR(atEnd, 60, 1);
    EXPECT_NEAR(back, 120, 2);
}

TEST(MarbleAimBar, ReleasesThrowAsTheMarkerStands) {
    struct Case {
        float x;
        float vxLo, vxHi; // units/s after the throw's step: force × 0.02 s / 1 kg
        float vzLo, vzHi;
    };
    // The middle zone runs from 264 to 396 inclusive, 0.4 and 0.6 of 660, and has one exact throw;
    // outside it the throw may vary within a range.
    const Case cases[] = {
        {0, -2.98f, -2.0f, 16, 20.98f}, {263.9f, -2.98f, -2.0f, 16, 20.98f},
        {264, 0.2f, 0.2f, 20, 20},      {330, 0.2f, 0.2f, 20, 20},
        {396, 0.2f, 0.2f, 20, 20},      {396.1f, 2.0f, 2.98f, 16, 20.98f},
        {660, 2.0f, 2.98f, 16, 20.98f},
    };
    for (const Case& c : cases) {
        MarbleYard y;
        lvl5marblectr* m = y.inPlay();
        ASSERT_NE(m, nullptr);
        y.releaseAt(c.x);
        EXPECT_TRUE(y.bar->stop) << c.x;
        EXPECT_FALSE(m->rig->isKinematic()) << c.x;
        y.w.step(2); // at least one physics step
        ls::Vec3 v = m->rig->velocity();
        const float slack = 0.05f; // drag over a step or two
        EXPECT_GE(v.x, c.vxLo - slack) << c.x;
        EXPECT_LE(v.x, c.vxHi + slack) << c.x;
        EXPECT_GE(v.z, c.vzLo - slack) << c.x;
        EXPECT_LE(v.z, c.vzHi + slack) << c.x;
    }
}

TEST(MarbleAimBar, ASecondReleaseInFlightThrowsNothingMore) {
    MarbleYard y;
    lvl5marblectr* m = y.inPlay();
    y.releaseAt(330);
    y.w.step(3);
    float vz = m->rig->velocity().z;
    y.releaseAt(330);
    y.w.step(3);
    // A second throw would add about 20 to z and 0.2 to x.
    EXPECT_NEAR(m->rig->velocity().z, vz, 0.05f);
    EXPECT_NEAR(m->rig->velocity().x, 0.2f, 0.01f);
}

} // namespace aim_bar_test
} // namespace game::marbles_test

/*
 * Checks that the camera keeps the offset to the player it had at the start, snapping at high
 * speeds and trailing at low ones, without ever changing its rotation.
 */
#include <gtest/gtest.h>

#include "levels/redlight/camfollow.h"
#include "red_light_track.h"

namespace game::redlight_test {
namespace {
using namespace ls;

TEST(RedLightCamera, KeepsItsStartOffset) {
    struct Case {
        float speed; // per second
        bool snaps;  // speed × frame time ≥ 1
    };
    // The factors per frame are 60 / 60 = 1, 500 / 60 = 8.3 and 3 / 60 = 0.05, so the first two
    // must reach the target at once.
    for (Case c : {Case{60, true}, Case{500, true}, Case{3, false}}) {
        RedLightTrack r(TrackSetup{.firstGreen = 100, .cameraSpeed = c.speed});
        GameObject* cam = r.w.world().find("Main Camera");
        const Vec3 offset(0, 4, -8);
        const Quat turn = cam->transform().rotation();
        EXPECT_EQ(cam->getComponent<camfollow>()->offset, offset) << c.speed;
        r.pressStart();
        r.stick(0, 1);
        float lag = 0;
        for (int f = 0; f < 60; ++f) {
            r.w.step(1);
            Vec3 want = r.pc->transform().position() + offset;
            // Measured after the whole step, when player and camera have both moved; the largest
            // gap of the run is kept.
            lag = std::max(lag, glm::length(cam->transform().position() - want));
        }
        if (c.snaps) {
            EXPECT_LT(lag, 1e-4f) << c.speed;
        } else {
            EXPECT_GT(lag, 0.5f) << c.speed << ": smoothed, it trails";
        }
        r.stick(0, 0);
        // With the player at rest, the slow camera gets 5 s to close its gap, so the same end
        // position holds for all three speeds.
        r.w.simulate(5);
        EXPECT_LT(
            glm::length(cam->transform().position() - (r.pc->transform().position() + offset)),
            1e-3f)
            << c.speed;
        EXPECT_EQ(cam->transform().rotation(), turn) << c.speed;
    }
}

} // namespace
} // namespace game::redlight_test

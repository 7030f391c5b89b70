/*
 * Runs the red light doll frame by frame on a RedLightTrack and checks its timing, turning, song
 * and indicators from outside. watchCycles samples the doll after each frame, turns the edges of
 * `animcor` and `startturn` into one Cycle per round, and the table test compares those records
 * with its rows. The other tests read the same flags next to the lamps and the bar. Each test
 * presses start first, and times are game seconds, mostly allowed a frame or two of slack.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "red_light_track.h"

namespace game::redlight_test {
namespace {
using namespace ls;

// What one cycle of the doll looked like from outside.
struct Cycle {
    double green = 0;       // seconds from the green start to the first watching frame
    double pitch = 0;       // of its song
    double turnSpeed = 0;   // °/s, fastest seen
    float nearest = 360;    // lowest y while watching
    double searchAfter = 0; // "search", seconds after the watching starts
    double turnAfter = 0;   // the turn back, seconds after the watching starts
    float nextGreen = 0;    // `mytimer` once back at y ≥ 349
};

// Call it straight after the start press, because the first green is timed from the call. It gives
// up after 200 s of frames, so a doll that stalls yields fewer than `count` cycles, not a hang.
std::vector<Cycle> watchCycles(RedLightTrack& r, size_t count) {
    // The last entry is the cycle still open. The loop therefore runs until `count` closed entries
    // plus one open one exist, and pop_back drops the open one.
    std::vector<Cycle> out(1);
    double greenStart = r.now(), watchStart = 0;
    bool watching = false, turning = false;
    float y = r.doll->y();
    for (int f = 0; f < 60 * 200 && out.size() <= count; ++f) {
        r.w.step(1);
        Cycle& c = out.back();
        // The remainder wraps the change into -180 to 180, so a step from 359 to 1 counts as 2
        // degrees and not 358.
        float dy = std::fabs(std::remainder(r.doll->y() - y, 360.0f));
        y = r.doll->y();
        c.turnSpeed = std::max(c.turnSpeed, double(dy / r.w.dt()));
        if (r.doll->animcor && !watching) {
            watching = true;
            watchStart = r.now();
            c.green = r.now() - greenStart;
        }
        if (watching) c.nearest = std::min(c.nearest, y);
        if (r.doll->startturn && !turning) {
            turning = true;
            c.turnAfter = r.now() - watchStart;
            c.searchAfter = r.tracedAt("sound", "name", "search", watchStart) - watchStart;
        }
        // The watching ends here, so `mytimer` already holds the next green. emplace_back may move
        // the vector's storage, so `c` must not be used after it.
        if (watching && !r.doll->animcor) {
            watching = turning = false;
            c.nextGreen = r.doll->mytimer;
            greenStart = r.now();
            out.emplace_back();
        }
    }
    out.pop_back();
    // Songs are matched to cycles by order alone. The bound on `k` ignores the song of the
    // dropped, unfinished cycle.
    size_t k = 0;
    for (auto& e : r.w.traced("sound"))
        if (e["name"] == "enem" && e["op"] == "play" && k < out.size())
            out[k++].pitch = e["pitch"].get<double>();
    return out;
}

TEST(RedLightDoll, CyclesFollowTheTable) {
    RedLightTrack r(TrackSetup{.firstGreen = 3});
    r.pressStart();
    std::vector<Cycle> seen = watchCycles(r, 7);
    ASSERT_EQ(seen.size(), 7u);
    struct Row {
        double pitch, speed;
        float nextGreen;
    };
    // Each nextGreen is 4.7 divided by the pitch of the following row: 4.7 / 1.2 = 3.917 and 4.7 /
    // 2.0 = 2.35. Speed grows by 75 up to 375, pitch by 0.2 up to 2.0.
    const Row table[] = {{1.0, 75, 3.917f},  {1.2, 150, 3.357f}, {1.4, 225, 2.938f},
                         {1.6, 300, 2.611f}, {1.8, 375, 2.35f},  {2.0, 375, 2.35f},
                         {2.0, 375, 2.35f}};
    for (size_t k = 0; k < seen.size(); ++k) {
        const Cycle& c = seen[k];
        const Row& row = table[k];
        SCOPED_TRACE("cycle " + std::to_string(k + 1));
        EXPECT_NEAR(c.pitch, row.pitch, 1e-3);
        EXPECT_NEAR(c.turnSpeed, row.speed, 0.5);
        EXPECT_NEAR(c.nextGreen, row.nextGreen, 1e-3);
        double green = k == 0 ? 3.0 : table[k - 1].nextGreen;
        EXPECT_NEAR(c.green, green, 2 * kFrame);
        EXPECT_LE(c.nearest, 181.0f) << "turned to face the contestants";
        // The doll may overshoot 181 by one frame of turning at most: 75 / 60 = 1.25 degrees in
        // the first cycle, 6.25 at full speed.
        EXPECT_GE(c.nearest, 181.0f - row.speed / 60 - 1e-3) << "and stopped just below 181";
        EXPECT_NEAR(c.searchAfter, 2.5, 2 * kFrame);
        EXPECT_NEAR(c.turnAfter, 7.5, 2 * kFrame);
    }
}

TEST(RedLightDoll, IndicatorsAndBarFollowThePhase) {
    RedLightTrack r(TrackSetup{.firstGreen = 3});
    Image* bar = r.w.world().find("Bar")->getComponent<Image>();
    auto lights = [&] {
        return std::string(r.shown("/Canvas/GreenSignal") ? "G" : "") +
               (r.shown("/Canvas/YellowSignal") ? "Y" : "") +
               (r.shown("/Canvas/RedSignal") ? "R" : "");
    };
    r.pressStart();
    r.w.simulate(1);
    EXPECT_EQ(lights(), "G");
    EXPECT_NEAR(bar->fillAmount(), 1 / 3.0f, 0.02f);
    r.w.simulate(1.7f); // 0.3 s left
    EXPECT_EQ(lights(), "Y");
    ASSERT_TRUE(r.stepUntil([&] { return r.doll->animcor; }, 1));
    EXPECT_EQ(lights(), "R");
    EXPECT_NEAR(bar->fillAmount(), 1, 0.02f) << "full when the watching starts";
    ASSERT_TRUE(r.stepUntil([&] { return !r.doll->animcor; }, 12));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_TRUE(r.shown("/Canvas/Green"));
    // Only the number of lamps is checked on this frame; the green one is required a frame later.
    EXPECT_EQ(lights().size(), 1u) << "one lamp at a time, on the frame the doll is back too";
    r.w.step(1);
    EXPECT_EQ(lights(), "G");
}

TEST(RedLightDoll, WatchesFromTheFirstRedFrameUntilTurnedBack) {
    RedLightTrack r(TrackSetup{.firstGreen = 0.5f});
    r.pressStart();
    bool redBefore = false, watching = false;
    float y = 0, lowest = 360;
    int turns = 0, watchedTurningBack = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        r.w.step(1);
        bool red = r.shown("/Canvas/RedSignal");
        float ny = r.doll->y();
        if (r.doll->animcor && !watching) {
            EXPECT_TRUE(red && !redBefore) << "starts with the red light, frame " << f;
            lowest = 360;
        }
        if (r.doll->animcor) {
            lowest = std::min(lowest, ny);
            // A rising angle means the doll is turning back. The 349 bound leaves out a wrap from
            // 0 to just under 360 at the start of a turn.
            if (ny > y && ny < 349) ++watchedTurningBack;
        }
        if (!r.doll->animcor && watching) {
            EXPECT_GE(ny, 349) << "stops only once turned back, frame " << f;
            // With the previous frame still below 349, this is the first frame past the limit, so
            // the watching ends neither early nor late.
            EXPECT_LT(y, 349);
            EXPECT_LE(lowest, 181);
            ++turns;
        }
        watching = r.doll->animcor;
        redBefore = red;
        y = ny;
    }
    EXPECT_GE(turns, 2);
    EXPECT_GT(watchedTurningBack, 0) << "the turn back is watched too";
}

TEST(RedLightDoll, DisabledWhileWatchingKeepsWatching) {
    RedLightTrack r(TrackSetup{.firstGreen = -1});
    r.pressStart();
    r.w.simulate(1);
    ASSERT_TRUE(r.doll->animcor);
    r.doll->setEnabled(false);
    float y = r.doll->y();
    // The 12 s reach past the turn back, which is due 7.5 s after the watching starts.
    r.w.simulate(12);
    EXPECT_TRUE(r.doll->animcor);
    EXPECT_FLOAT_EQ(r.doll->y(), y) << "no longer turns";
    EXPECT_TRUE(r.doll->startturn) << "the running sequence still completes";
}

} // namespace
} // namespace game::redlight_test

/*
 * Checks the tug of war gauge: an arrow that taps push up and time pulls down, and a marker that
 * travels between places. When the two are close enough, the rope's `can_pull` turns true and the
 * gauge changes its look. Each test builds its own field, presses start and steps one frame before
 * it measures or moves anything. Positions are then read from the transforms, so what is checked
 * is where things really are.
 */
#include <gtest/gtest.h>

#include "tug_of_war_field.h"

namespace game::tugofwar_test {
namespace {
using namespace ls;

// Local x is measured from the parent. Arrow and Marker share the parent Bar, so their values can
// be compared directly.
float localX(const TugOfWarField& f, const char* path) {
    return f.at(path)->transform().localPosition().x;
}
constexpr const char* kArrow = "/Canvas/Gauge/Bar/Arrow";
constexpr const char* kMarker = "/Canvas/Gauge/Bar/Marker";

TEST(TugOfWarGauge, WithoutTapsTheArrowSinksToItsMinimumAndStays) {
    TugOfWarField f(FieldSetup{.gauge = true, .arrowBack = 100, .minArrow = -250});
    f.start->btn_start();
    f.w.step(1);
    // The taps lift the arrow off its minimum first; otherwise the test would pass with an arrow
    // that never moves.
    for (int k = 0; k < 5; ++k)
        f.tap();
    ASSERT_GT(localX(f, kArrow), -250);
    f.w.simulate(3);
    EXPECT_FLOAT_EQ(localX(f, kArrow), -250);
    EXPECT_NEAR(f.arrow->filled_bg->fillAmount(), 0, 1e-6) << "the bar starts at the minimum";
}

TEST(TugOfWarGauge, EachTapAddsASixtiethOfTheForwardSpeedAtAnyFrameRateAndHoldingAddsNothing) {
    for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 7}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // With arrowBack at 0 nothing sinks, so the whole change in x comes from the taps.
        TugOfWarField f(
            FieldSetup{.gauge = true, .arrowBack = 0, .arrowForward = 3000, .frameTime = frame});
        f.start->btn_start();
        f.w.step(1);
        // 3000 / 60 = 50 units at each frame rate. Were the tap scaled by the frame's length, a
        // frame of 1/7 s would give about 429.
        const float step = 3000.0f / 60;
        float before = localX(f, kArrow);
        f.tap();
        EXPECT_NEAR(localX(f, kArrow) - before, step, 1e-3);
        before = localX(f, kArrow);
        f.press();
        f.w.step(10); // held: only its first frame counts
        f.release();
        EXPECT_NEAR(localX(f, kArrow) - before, step, 1e-3);
        // Maps x from -250..250 to a fill of 0..1: -250 gives 0, 0 gives 0.5 and 250 gives 1.
        EXPECT_NEAR(f.arrow->filled_bg->fillAmount(), (localX(f, kArrow) + 250) / 500, 1e-5);
    }
}

TEST(TugOfWarGauge, TheArrowSinksItsSpeedEachSecondAtAnyFrameRate) {
    for (double frame : {1.0 / 60, 1.0 / 7}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        TugOfWarField f(FieldSetup{.gauge = true, .arrowBack = 100, .frameTime = frame});
        f.start->btn_start();
        f.w.step(1);
        // From 200, two seconds at 100 units a second end at 0, well above the minimum, so the
        // lower limit cannot hide a wrong speed.
        f.at(kArrow)->transform().setLocalPosition({200, 0, 0});
        f.w.simulate(2);
        EXPECT_NEAR(localX(f, kArrow), 0, 0.01f);
    }
}

TEST(TugOfWarGauge, ThePullWindowIncludesItsEdges) {
    struct Case {
        float offset; // arrow minus marker, canvas units
        bool pulls;
    };
    const Case cases[] = {{0, true},      {40, true},      {-40, true},
                          {40.5f, false}, {-40.5f, false}, {200, false}};
    TugOfWarField f(FieldSetup{.gauge = true, .window = 40, .places = {0, 0, 0}});
    f.start->btn_start();
    f.w.step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        f.at(kMarker)->transform().setLocalPosition({0, 0, 0});
        f.at(kArrow)->transform().setLocalPosition({c.offset, 0, 0});
        // Called directly, with no frame stepped after the placing, so neither arrow nor marker
        // can drift off the exact offset. At 40 the window still holds; at 40.5 it does not.
        f.arrow->check_between_arrows();
        EXPECT_EQ(f.rope->can_pull, c.pulls);
        EXPECT_EQ(f.shown("/Canvas/Gauge/White"), c.pulls);
        EXPECT_EQ(f.shown("/Canvas/Gauge/Red"), !c.pulls);
        EXPECT_EQ(f.arrow->filled_bg->color, f.arrow->clrs[c.pulls ? 1 : 0]);
    }
}

// The longest trip, 100 back to -100, takes 0.2 s at 1000 units a second, well within the
// markerTime of 0.5 s, so the marker arrives each time before it is sent on.
TEST(TugOfWarGauge, TheMarkerVisitsEveryPlaceButTheLastInTurn) {
    TugOfWarField f(FieldSetup{
        .gauge = true, .places = {-100, 0, 100, 200}, .markerSpeed = 1000, .markerTime = 0.5f});
    f.start->btn_start();
    f.w.step(1);
    std::vector<float> visited; // where the marker was when it arrived
    bool moving = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        f.w.step(1);
        // An arrival is the frame where `can_move` drops from true to false, which is why the last
        // frame's value is kept in `moving`.
        if (moving && !f.arrow->can_move) visited.push_back(localX(f, kMarker));
        moving = f.arrow->can_move;
    }
    ASSERT_GE(visited.size(), 6u);
    const float expected[] = {0, 100, -100, 0, 100, -100};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(visited[k], expected[k]) << "stop " << k;
    for (float x : visited)
        EXPECT_NE(x, 200) << "the last place is never headed for";
}

// The 300 units would take 5 s at this speed, but markerTime allows 1 s, so the marker is turned
// back after about 60.
TEST(TugOfWarGauge, TheMarkerMovesAtItsSpeedAndTurnsWhenTimeRunsOut) {
    TugOfWarField f(
        FieldSetup{.gauge = true, .places = {0, 300, -300}, .markerSpeed = 60, .markerTime = 1});
    f.start->btn_start();
    // The first pick comes once a second has passed; then the marker heads
    // for 300 at 60 units a second and, a second later, turns back for 0.
    ASSERT_TRUE(f.stepUntil([&] { return f.arrow->can_move; }, 2));
    float from = localX(f, kMarker);
    f.w.step(30);
    EXPECT_NEAR(localX(f, kMarker) - from, 60 * 30 * f.w.dt(), 0.05f);
    ASSERT_TRUE(f.stepUntil([&] { return f.arrow->actual_pos == 0; }, 2));
    float turned = localX(f, kMarker);
    f.w.step(10);
    EXPECT_LT(localX(f, kMarker), turned) << "an unfinished trip turns to the new place";
}

} // namespace
} // namespace game::tugofwar_test

// The run: the first press, steering by drag, eating, and the camera.
#include <gtest/gtest.h>

#include "final_arena.h"
#include "levels/final/instantfood.h"
#include "platform/core/camera.h"

namespace game::final_test {
namespace {
using namespace ls;

// Input arrives per frame while physics runs in steps, so a press may fall in a frame with no step
// or with several. The start must neither be missed nor depend on that count.
TEST(FinalRun, StartsWithTheFirstPressWhateverTheFrameItFallsIn) {
    struct Case {
        const char* name;
        float pressFrame; // frame time of the frame with the press
        uint64_t steps;   // physics steps that frame runs
    };
    const Case cases[] = {
        {"a frame without a physics step", kNoStepFrame, 0},
        {"a frame with one step", 0.02f, 1},
        {"a frame with two steps", 0.04f, 2},
    };
    for (const auto& c : cases) {
        FinalArena a;
        // Leaves less than 1/120 s in the accumulator, which fixes the step counts below. With
        // 0.02 s steps, a 1/120 s frame stays under 1/60 s and runs none, 0.02 s stays under 0.029
        // s and runs one, and 0.04 s stays under 0.049 s and runs two.
        a.syncSteps();
        uint64_t before = a.steps();
        a.press({270, 300}, c.pressFrame);
        EXPECT_EQ(a.steps() - before, c.steps) << c.name;
        // This frame always brings a step, so even a press that fell between steps has been acted
        // on by now.
        a.frame({}, 0.02f);
        EXPECT_TRUE(a.pc->gamerun) << c.name;
        EXPECT_FALSE(a.shown("/Canvas/StartPanel")) << c.name;
        float z = a.pc->transform().position().z;
        // One further step at 8 units/s moves the contestant 0.16 units.
        a.frame({}, 0.02f);
        EXPECT_NEAR(a.pc->transform().position().z - z, 8 * 0.02f, 1e-4f)
            << c.name << ": runs at speedForward";
    }
}

TEST(FinalRun, StandsStillUntilPressedAndLaterPressesDoNotRestart) {
    FinalArena a;
    a.w.simulate(1);
    EXPECT_FALSE(a.pc->gamerun);
    EXPECT_FLOAT_EQ(a.pc->transform().position().z, 0);
    a.start();
    a.w.simulate(0.5f);
    a.ui->startpanel->setActive(true); // shown again only to see it left alone
    // A second press while running must leave the start panel alone, although the first one hid
    // it.
    a.press({100, 300});
    a.release();
    EXPECT_TRUE(a.shown("/Canvas/StartPanel")) << "only the first press hides it";
}

// The limits are not symmetric: x stops at 3 on the right and at -4.5 on the left. The long drags
// cover 40 * 120 = 4800 pixels, far more than is needed to reach either one.
TEST(FinalRun, DragsSteerWithinTheLimits) {
    struct Case {
        const char* name;
        float dxPerFrame; // screen pixels
        int frames;
        float expectX;
        float tolerance;
    };
    const Case cases[] = {
        {"far to the right", 40, 120, 3, 0},
        {"far to the left", -40, 120, -4.5f, 0},
        {"held still", 0, 60, 0, 0},
    };
    for (const auto& c : cases) {
        FinalArena a;
        a.press({270, 300});
        a.drag(c.dxPerFrame, c.frames);
        EXPECT_NEAR(a.x(), c.expectX, c.tolerance + 1e-4f) << c.name;
    }
    FinalArena a;
    a.press({270, 300});
    // Only 100 pixels in all, enough to move visibly but not to reach the limit at 3.
    a.drag(10, 10);
    EXPECT_GT(a.x(), 0.2f) << "a short drag right moves right";
    EXPECT_LT(a.x(), 3);
}

// A press lands in a frame without a physics step after an earlier drag
// ended elsewhere: the new press position is where steering counts from.
TEST(FinalRun, ANewPressDoesNotSteerFromTheOldFingerPosition) {
    FinalArena a;
    a.press({270, 300});
    a.drag(20, 10); // the finger ends at x = 470
    a.release();
    // Without this the press frame below might run a physics step, and the case under test would
    // not arise.
    a.syncSteps();
    float before = a.x();
    // The finger lands 410 pixels left of where it was lifted. If steering still counted from the
    // old position, the next two frames would pull the contestant to the left.
    a.press({60, 300}, kNoStepFrame);
    a.frame({}, 0.02f);
    a.frame({}, 0.02f);
    EXPECT_FLOAT_EQ(a.x(), before);
}

// An item adds 0.05, so three items take 0.25 to 0.40. From 0.98 the sum would be 1.03 and is held
// at 1, and a full bar stays full while its items are still eaten.
TEST(FinalRun, EachItemEatenAddsAtMostUpToAFullBar) {
    struct Case {
        float fill;
        int items;
        float expect;
    };
    const Case cases[] = {{0.25f, 1, 0.30f}, {0.25f, 3, 0.40f}, {0.98f, 1, 1}, {1, 2, 1}};
    for (const auto& c : cases) {
        ArenaSetup s;
        s.ownFill = c.fill;
        // The items lie at z = 3, 5.5 and 8. Two seconds at 8 units/s cover about 16 units, past
        // the last item but well short of the finish at 30.
        for (int k = 0; k < c.items; ++k)
            s.foods.push_back({0, 3.0f + 2.5f * k});
        FinalArena a(s);
        a.start();
        a.w.simulate(2);
        EXPECT_NEAR(a.pc->ownBar()->fillAmount(), c.expect, 1e-5f) << c.fill << " + " << c.items;
        EXPECT_TRUE(a.w.world().findAllWithTag("food").empty()) << "eaten items are gone";
    }
    ArenaSetup aside;
    // The contestant's half width of 0.4 and the item's radius of 0.4 reach 0.8 from the line, so
    // an item 3 units aside is not touched.
    aside.foods = {{-3, 3}}; // off the line the contestant runs
    FinalArena a(aside);
    a.start();
    a.w.simulate(2);
    EXPECT_FLOAT_EQ(a.pc->ownBar()->fillAmount(), 0.5f);
    EXPECT_EQ(a.w.world().findAllWithTag("food").size(), 1u);
}

TEST(FinalRun, ShowsTheNumberAndTellsAnalyticsOnce) {
    FinalArena a;
    a.start();
    a.w.simulate(1);
    // The text comes from the cNumber preference, which the arena writes before its first frame.
    EXPECT_EQ(a.pc->num->text, "218");
    int sent = 0;
    // The name must match exactly, including the space at its end.
    for (auto& r : a.w.traced("analytics"))
        if (r["name"] == "Varnex Last Game ") ++sent;
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST(FinalRun, TheCameraTrailsTheRunThenSettlesOnTheFightView) {
    FinalArena a;
    Transform& cam = Camera::main()->transform();
    // Taken while the contestant still stands at the start, this is the distance that the trailing
    // camera is measured against.
    Vec3 offset = cam.position() - a.pc->transform().position();
    a.start();
    a.w.simulate(2);
    Vec3 trail = cam.position() - a.pc->transform().position();
    // Smoothed at rate 5 behind a run at 8 units/s: it trails 8 / 5 units more.
    EXPECT_NEAR(trail.z, offset.z - 8.0f / 5.0f, 0.05f);
    EXPECT_NEAR(trail.x, offset.x, 1e-4f);
    // The finish at z = 30 is reached in a little under four seconds, so twelve leave room for the
    // fight to reach a result.
    a.untilResult(12); // through the finish and the approach into the fight
    a.w.simulate(3);
    EXPECT_TRUE(a.pc->stopfolow);
    EXPECT_LT(glm::distance(cam.position(), a.pc->campos->position()), 1e-3f);
    Vec3 toLook = glm::normalize(a.pc->look->position() - cam.position());
    // A dot product above 0.999 means the camera points within about 2.6 degrees of the look
    // target.
    EXPECT_GT(glm::dot(cam.forward(), toLook), 0.999f);
}

// All forty items start at the same x of 9, so any spread comes from the component. Each has its
// own z, which shows that only x is changed.
TEST(FinalFood, ScattersAcrossTheTableKeepingItsHeightAndPlace) {
    ArenaSetup s;
    for (int k = 0; k < 40; ++k)
        s.scatteredFoods.push_back(test::SceneObject("Scattered" + std::to_string(k))
                                       .position({9, 0.7f, static_cast<float>(k)})
                                       .with(test::SceneComponent("instantfood")));
    FinalArena a(s);
    // The bounds start crossed so that the first item sets both of them.
    float lo = 10, hi = -10;
    for (int k = 0; k < 40; ++k) {
        Vec3 p = a.w.world().find("Scattered" + std::to_string(k))->transform().position();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        EXPECT_FLOAT_EQ(p.y, 0.7f);
        EXPECT_FLOAT_EQ(p.z, static_cast<float>(k));
    }
    EXPECT_GE(lo, instantfood::kMinX);
    EXPECT_LE(hi, instantfood::kMaxX);
    EXPECT_GT(hi - lo, 4) << "spread over the range, not piled up";
}

} // namespace
} // namespace game::final_test

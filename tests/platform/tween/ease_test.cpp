/*
 * Compares the engine's easing curves with a table of known values and checks how an ease is
 * chosen by number, by name or from level data. Curves are sampled directly through evaluateEase,
 * and some tests also move an object to see that a tween uses the chosen curve. A bad choice has
 * to fall back to linear with one logged error, while no choice at all means out-quad.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "support/test_world.h"

namespace ls {
namespace {

// One row ties an ease's number and name to five samples of its curve.
struct EaseCase {
    int number;
    const char* name;
    float at[5]; // at t = 0, 0.25, 0.5, 0.75, 1
};

// The standard curves, worked out independently of the engine.
const EaseCase kCurves[] = {
    {1, "Linear", {0.000000f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {2, "InSine", {0.000000f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {3, "OutSine", {0.000000f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {4, "InOutSine", {0.000000f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {5, "InQuad", {0.000000f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {6, "OutQuad", {0.000000f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {7, "InOutQuad", {0.000000f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {8, "InCubic", {0.000000f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {9, "OutCubic", {0.000000f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {10, "InOutCubic", {0.000000f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {11, "InQuart", {0.000000f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
    {12, "OutQuart", {0.000000f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
    {13, "InOutQuart", {0.000000f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
    {14, "InQuint", {0.000000f, 0.000977f, 0.031250f, 0.237305f, 1.000000f}},
    {15, "OutQuint", {0.000000f, 0.762695f, 0.968750f, 0.999023f, 1.000000f}},
    {16, "InOutQuint", {0.000000f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {17, "InExpo", {0.000000f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {18, "OutExpo", {0.000000f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
    {19, "InOutExpo", {0.000000f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {20, "InCirc", {0.000000f, 0.031754f, 0.133975f, 0.338562f, 1.000000f}},
    {21, "OutCirc", {0.000000f, 0.661438f, 0.866025f, 0.968246f, 1.000000f}},
    {22, "InOutCirc", {0.000000f, 0.066987f, 0.500000f, 0.933013f, 1.000000f}},
    {23, "InElastic", {0.000000f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {24, "OutElastic", {0.000000f, 0.911612f, 1.015625f, 1.005524f, 1.000000f}},
    {25, "InOutElastic", {0.000000f, 0.011969f, 0.500000f, 0.988031f, 1.000000f}},
    {26, "InBack", {0.000000f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {27, "OutBack", {0.000000f, 0.817410f, 1.087697f, 1.064137f, 1.000000f}},
    {28, "InOutBack", {0.000000f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
    {29, "InBounce", {0.000000f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
    {30, "OutBounce", {0.000000f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
    {31, "InOutBounce", {0.000000f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}},
};

// Number and name must lead to the same ease, and easeName must give back the table's spelling.
// The tolerance of 2e-5 leaves room for the table's six decimals. One row by hand: InOutQuad at
// 0.25 is 2 * 0.25 * 0.25 = 0.125.
TEST(Ease, NumbersAndNamesGiveTheStandardCurves) {
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        Ease byNumber{}, byName{};
        ASSERT_TRUE(easeFromNumber(c.number, byNumber));
        ASSERT_TRUE(easeFromName(c.name, byName));
        EXPECT_EQ(byNumber, byName);
        EXPECT_EQ(easeName(byNumber), c.name);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(evaluateEase(byNumber, ts[i]), c.at[i], 2e-5f) << "t=" << ts[i];
    }
}

// A tween's default ease is number 6, out-quad: 1 - (1 - t)^2.
TEST(Ease, UnsetMeansOutQuad) {
    struct Case {
        float t, at;
    };
    // For example, t = 0.6 gives 1 - 0.4 * 0.4 = 0.84.
    for (Case c : {Case{0.1f, 0.19f}, Case{0.25f, 0.4375f}, Case{0.6f, 0.84f}})
        EXPECT_NEAR(evaluateEase(Ease::Unset, c.t), c.at, 1e-6f) << "t=" << c.t;

    // A tween given no ease moves that way.
    test::TestWorld w;
    GameObject* go = w.create("Mover");
    Tweens::move(go->transform(), Vec3(10, 0, 0), 1);
    w.simulate(0.25f);
    // A quarter of the way in time gives 1 - 0.75 * 0.75 = 0.4375 of the 10 units.
    EXPECT_NEAR(go->transform().position().x, 4.375f, 0.01f);
}

TEST(Ease, NameSpellingsAgree) {
    // Upper or lower case, hyphens and underscores make no difference to the lookup.
    for (const char* n : {"OutQuad", "outQuad", "out-quad", "OUT_QUAD"}) {
        Ease e{};
        EXPECT_TRUE(easeFromName(n, e)) << n;
        EXPECT_EQ(e, Ease::OutQuad) << n;
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    // OutBack rises above 1 on its way, to about 1.088 at the midpoint, so it is the time that has
    // to be clamped and not the result.
    EXPECT_EQ(evaluateEase(Ease::OutBack, -3), 0);
    EXPECT_EQ(evaluateEase(Ease::OutBack, 7), 1);
    // NaN fails every comparison, so an ordinary clamp can let it through. It has to count as 0.
    EXPECT_EQ(evaluateEase(Ease::InQuad, std::nanf("")), 0);
}

TEST(Ease, BadLevelValuesLogOneErrorAndFallBackToLinear) {
    // One past the last number, one below the range, an unknown name and a value that is neither
    // number nor text.
    const Json bad[] = {32, -1, "Wobbly", true};
    for (const Json& j : bad) {
        SCOPED_TRACE(j.dump());
        // A new world per value starts a new trace, which lets the check below expect exactly one
        // record.
        test::TestWorld w;
        Log::setQuiet(true);
        EXPECT_EQ(easeFromJson(j, "/Cam"), Ease::Linear);
        Log::setQuiet(false);
        auto logs = w.traced("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["level"], "error");
        // The message must contain the place passed in, so that a level's author can find the bad
        // value.
        EXPECT_NE(logs[0]["msg"].get<std::string>().find("/Cam"), std::string::npos);
    }
}

TEST(Ease, OutOfRangeNumberOnATweenIsLinear) {
    test::TestWorld w;
    GameObject* go = w.create("Mover");
    Log::setQuiet(true);
    Tween t = Tweens::move(go->transform(), Vec3(10, 0, 0), 1).setEase(99);
    Log::setQuiet(false);
    EXPECT_EQ(w.traced("log").size(), 1u);
    w.simulate(0.25f);
    // Linear gives 2.5 after a quarter of the time. The default out-quad would give 4.375, so this
    // shows that the ease really was replaced.
    EXPECT_NEAR(go->transform().position().x, 2.5f, 0.01f);
}

} // namespace
} // namespace ls

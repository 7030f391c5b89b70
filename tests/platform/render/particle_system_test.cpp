/*
 * Plays particle systems built from JSON in a test world and checks their counts and looks after
 * stretches of simulated time. Emitting and playing are separate states: emission ends with the
 * cycle or a stop, while the system goes on playing until its last particle has died.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace ls {
namespace {

// The extra fields are pasted in after the type, with a comma only when there are any. Gives null
// if the object could not be created.
ParticleSystem* makeSystem(test::TestWorld& tw, const std::string& fields) {
    GameObject* g = tw.fromJson(
        R"({"name": "Fx", "position": [0, 1, 0], "components": [{"type": "ParticleSystem")" +
        (fields.empty() ? "" : ", " + fields) + "}]}");
    return g ? g->getComponent<ParticleSystem>() : nullptr;
}

TEST(ParticleSystem, PlaysABurstOnCreationAndEndsAfterItsCycle) {
    test::TestWorld tw;
    auto* p = makeSystem(tw, R"("burstCount": 12, "duration": 0.5, "lifetime": 0.4)");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->particleCount(), 12u);
    EXPECT_TRUE(p->isPlaying());
    // The burst dies at 0.4 s and the cycle ends at 0.5 s, so 0.6 s is past both.
    tw.simulate(0.6f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 0u) << "every particle outlives no more than its lifetime";
    EXPECT_FALSE(p->isPlaying());
    // The new burst is there at once, without waiting for a step.
    p->play();
    EXPECT_EQ(p->particleCount(), 12u);
}

TEST(ParticleSystem, WaitsForPlayWhenNotPlayingOnAwake) {
    test::TestWorld tw;
    auto* p = makeSystem(tw, R"("playOnAwake": false)");
    EXPECT_FALSE(p->isPlaying());
    tw.step(5);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST(ParticleSystem, RateEmitsAboutThatManyPerSecondAndStopHaltsIt) {
    test::TestWorld tw;
    auto* p =
        makeSystem(tw, R"("burstCount": 0, "rateOverTime": 30, "duration": 5, "lifetime": 10)");
    tw.simulate(1.0f);
    // No particle dies within its 10 s, so the count equals the number emitted: 30 per second for
    // one second, give or take one for the step size.
    EXPECT_NEAR(static_cast<double>(p->particleCount()), 30.0, 1.0);
    p->stop();
    size_t n = p->particleCount();
    tw.simulate(0.5f);
    EXPECT_EQ(p->particleCount(), n) << "stopped: no new particles, live ones stay";
    EXPECT_TRUE(p->isPlaying());
}

TEST(ParticleSystem, LoopingBurstsEachCycleUpToTheCap) {
    test::TestWorld tw;
    auto* p = makeSystem(
        tw,
        R"("looping": true, "burstCount": 10, "duration": 0.2, "lifetime": 5, "maxParticles": 25)");
    tw.simulate(1.0f);
    // Bursts at 0, 0.2 and 0.4 s would make 30, but the third is cut at the cap of 25. With a
    // lifetime of 5 s none has died to make room.
    EXPECT_EQ(p->particleCount(), 25u);
    EXPECT_TRUE(p->isEmitting());
}

TEST(ParticleSystem, GravityPullsDownAndColourAndSizeFollowAge) {
    test::TestWorld tw;
    auto* p = makeSystem(tw, R"("burstCount": 5, "startSpeed": 0, "gravity": 1, "lifetime": 2,
        "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0], "startSize": 1, "endSize": 0)");
    tw.simulate(0.5f);
    ASSERT_FALSE(p->particles().empty());
    const auto& q = p->particles().front();
    // A free fall of 0.5 s covers about 1.23 units. Asking for 80 percent of that, about 0.98
    // below the start at 1, leaves room for the error of stepping.
    EXPECT_LT(q.position.y, 1 - 0.5f * 9.81f * 0.25f * 0.8f);
    // The share of life used up drives both blends: at a quarter of its life a particle has red,
    // alpha and size at 0.75.
    float k = q.age / q.life;
    EXPECT_NEAR(p->colorAt(q).r, 1 - k, 1e-4);
    EXPECT_NEAR(p->colorAt(q).a, 1 - k, 1e-4);
    EXPECT_NEAR(p->sizeAt(q), 1 - k, 1e-4);
}

} // namespace
} // namespace ls

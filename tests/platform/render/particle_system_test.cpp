/*
 * Builds particle systems from JSON in a test world, steps simulated time, and checks how many
 * particles live, where they are, and their colour and drawn size. The rate and trail tests set
 * the burst to zero, so that the particles they count come from one source. Where a count must add
 * up over time, the lifetime is longer than the run, so that no death hides an emission.
 */
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace ls {
namespace {

// `fields` is a run of JSON members without braces, spliced in after the type; when it is empty
// the comma is left out too, since a trailing one would break the JSON. The object stands at
// height 1, which the gravity test counts on. Gives null if the object could not be made.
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
    // No step has run yet: the burst comes out while the object is being created, not on its first
    // frame.
    EXPECT_EQ(p->particleCount(), 12u);
    EXPECT_TRUE(p->isPlaying());
    // 0.6 s is past both the 0.5 s cycle, so emission ends, and the 0.4 s lifetime, so the burst
    // is dead. isPlaying() turns false only with both.
    tw.simulate(0.6f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 0u) << "every particle outlives no more than its lifetime";
    EXPECT_FALSE(p->isPlaying());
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
    // 30 a second for 1 s; with a lifetime of 10 s none has died, so the live count is the emitted
    // count. The margin of 1 covers a particle due right at the end.
    EXPECT_NEAR(static_cast<double>(p->particleCount()), 30.0, 1.0);
    p->stop();
    size_t n = p->particleCount();
    tw.simulate(0.5f);
    EXPECT_EQ(p->particleCount(), n) << "stopped: no new particles, live ones stay";
    // Stopping ends emission, but the system still counts as playing while particles live.
    EXPECT_TRUE(p->isPlaying());
}

TEST(ParticleSystem, LoopingBurstsEachCycleUpToTheCap) {
    test::TestWorld tw;
    auto* p = makeSystem(
        tw,
        R"("looping": true, "burstCount": 10, "duration": 0.2, "lifetime": 5, "maxParticles": 25)");
    // Cycles of 0.2 s bring bursts of 10 at 0, 0.2 and 0.4 s; the third finds room for only 5
    // under the cap of 25, and nothing dies within the 5 s lifetime to make more.
    tw.simulate(1.0f);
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
    // Falling freely from height 1 for 0.5 s covers 0.5 * 9.81 * 0.25, about 1.23 units. The
    // factor 0.8 asks for 0.98 of that, so y must end below about 0.02.
    EXPECT_LT(q.position.y, 1 - 0.5f * 9.81f * 0.25f * 0.8f);
    // The share of its life used up, about 0.25 after 0.5 s of 2. Red, alpha and size all run from
    // 1 to 0, so each must equal 1 - k.
    float k = q.age / q.life;
    EXPECT_NEAR(p->colorAt(q).r, 1 - k, 1e-4);
    EXPECT_NEAR(p->colorAt(q).a, 1 - k, 1e-4);
    EXPECT_NEAR(p->sizeAt(q), 1 - k, 1e-4);
}

// A particle a unit wide is drawn no larger than its largest share of the
// screen's height near the camera and no smaller than its least far away;
// in between it keeps its own size.
TEST(ParticleSystem, TheDrawnSizeStaysBetweenItsSharesOfTheScreen) {
    test::TestWorld tw;
    GameObject* eye =
        tw.fromJson(R"({"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 90}]})");
    ASSERT_TRUE(eye);
    const Camera& cam = *eye->getComponent<Camera>();
    auto* p = makeSystem(tw, R"("burstCount": 1, "startSize": 1, "endSize": 1,
        "maxScreenSize": 0.05, "minScreenSize": 0.01)");
    ASSERT_EQ(p->particleCount(), 1u);
    // At 90 degrees the view is 2d high at depth d.
    struct Case {
        float depth;
        float drawn;
    } cases[] = {{2, 0.05f * 4}, {20, 1}, {100, 0.01f * 200}};
    // At depth 2 the view is 4 high and the cap is 0.2; at 20 it is 40 high, and size 1 lies
    // between 0.4 and 2; at 100 it is 200 high and the least is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        ParticleSystem::Particle q = p->particles().front();
        // The particle is a copy, so the system's own stays where it was. The eye is at the origin
        // looking along +Z, which makes z the depth.
        q.position = Vec3(0, 0, c.depth);
        EXPECT_NEAR(p->drawnSize(q, cam), c.drawn, 1e-3);
    }
    ParticleSystem::Particle behind = p->particles().front();
    behind.position = Vec3(0, 0, -5);
    EXPECT_EQ(p->drawnSize(behind, cam), 1) << "behind the camera: not drawn, left alone";
}

// A trail: particles laid evenly along the way moved, only while moving fast,
// and none along a jump to a new place.
TEST(ParticleSystem, ATrailIsLaidEvenlyAlongTheWayWhileFast) {
    test::TestWorld tw; // 60 frames a second
    auto* p = makeSystem(tw, R"("looping": true, "burstCount": 0, "rateOverDistance": 10,
        "minSpeed": 3, "startSpeed": 0, "gravity": 0, "lifetime": 100)");
    Transform& t = p->transform();
    auto moveBy = [&](float dz, int frames) {
        for (int i = 0; i < frames; ++i) {
            t.setPosition(t.position() + Vec3(0, 0, dz));
            // One step after each move, so that every frame sees one move and the speed is dz *
            // 60.
            tw.step(1);
        }
    };
    moveBy(0.01f, 60); // 0.6 units a second
    EXPECT_EQ(p->particleCount(), 0u) << "too slow for a trail";
    moveBy(0.1f, 30); // 6 units a second, 3 units in all
    ASSERT_NEAR(static_cast<double>(p->particleCount()), 30.0, 1.0);
    for (size_t i = 1; i < p->particleCount(); ++i)
        EXPECT_NEAR(p->particles()[i].position.z - p->particles()[i - 1].position.z, 0.1f, 1e-3);
    size_t laid = p->particleCount();
    // 20 units in one frame is 1200 units a second, far above minSpeed; laid as a trail it would
    // add 200 particles.
    moveBy(20, 1);
    EXPECT_EQ(p->particleCount(), laid) << "placed, not moved: no trail along the jump";
}

// Each flake takes one colour of the palette and keeps it; its alpha fades as
// the start and end colours' do.
TEST(ParticleSystem, PaletteParticlesKeepOneColourAndFade) {
    test::TestWorld tw;
    auto* p = makeSystem(tw, R"("burstCount": 40, "lifetime": 2, "shape": "flake",
        "palette": ["#ff0000", "#00ff00"], "startColor": "#ffffff", "endColor": "#ffffff00")");
    ASSERT_EQ(p->particleCount(), 40u);
    int red = 0;
    for (const auto& q : p->particles()) {
        Color c = p->colorAt(q);
        EXPECT_EQ(c.b, 0);
        EXPECT_EQ(c.r + c.g, 1) << "one palette colour, not a mix";
        red += c.r == 1;
    }
    // Wide bounds around an even 20 of 40: an uneven draw passes, but one colour taking nearly all
    // the flakes does not.
    EXPECT_GT(red, 5);
    EXPECT_LT(red, 35);
    tw.simulate(0.5f);
    const auto& q = p->particles().front();
    EXPECT_NEAR(p->colorAt(q).a, 1 - q.age / q.life, 1e-4);
}

} // namespace
} // namespace ls

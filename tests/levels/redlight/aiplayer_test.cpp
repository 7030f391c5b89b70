/*
 * Checks the AI contestants on a track stepped frame by frame: they walk while the doll is turned
 * away, stand still while it watches, draw a lot at each red light, and are shot and later removed
 * when the lot or the countdown goes against them. Each test builds its own RedLightTrack, holds
 * the AIs through refs, starts the run with pressStart and then steps the world. Times are counted
 * from the frame in which the doll's animcor turns true or the HUD's t reaches 0.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "red_light_track.h"

namespace game::redlight_test {
namespace {
using namespace ls;

Animator& rig(aiplayer& ai) {
    return *ai.car->getComponent<Animator>();
}

// A Ref tests false once its AI has been removed, which the loops below use to skip or count the
// ones that are gone.
std::vector<Ref<aiplayer>> refs(const RedLightTrack& r) {
    std::vector<Ref<aiplayer>> out;
    for (aiplayer* ai : r.ais)
        out.emplace_back(ai);
    return out;
}

TEST(RedLightAi, WalksOnGreenFreezesOnRedAndDrawsOneLotPerRedLight) {
    RedLightTrack r(TrackSetup{.firstGreen = 1, .ais = 30});
    auto ais = refs(r);
    r.pressStart();
    ASSERT_TRUE(r.stepUntil([&] { return r.doll->animcor; }, 2));
    for (auto& ai : ais) {
        // 1 s of green at 2.8…3.4 units per second, straight up the track.
        EXPECT_GE(ai->transform().position().z, 2.8f * (1 - kFrame));
        EXPECT_LE(ai->transform().position().z, 3.4f * (1 + kFrame));
        // The element's address minus ais.data() is its index k, so the expected lane is x = 3 +
        // 2k, as the track places them.
        EXPECT_NEAR(ai->transform().position().x,
                    3.0f + 2.0f * static_cast<float>(&ai - ais.data()), 1e-4);
    }
    for (auto& ai : ais) {
        EXPECT_GE(ai->a, 1.0f);
        EXPECT_LE(ai->a, 1.3f);
    }
    r.w.step(1);
    for (auto& ai : ais)
        EXPECT_EQ(rig(*ai).speed(), ai->die ? 1.0f : 0.0f)
            << "only the one who lost the lot is seen walking";
    r.w.simulate(0.7f);
    for (auto& ai : ais)
        EXPECT_EQ(rig(*ai).speed(), 0.0f);
    // The first red light has already begun, so the count starts at 1 with wasWatching true;
    // starting from false would count it twice.
    int reds = 1;
    bool wasWatching = true;
    std::vector<Vec3> before;
    while (reds < 4) {
        before.clear();
        // Positions are taken before the step, so the very first watching frame is checked too. A
        // removed AI leaves a dummy entry that keeps the indices aligned with ais.
        for (auto& ai : ais)
            before.push_back(ai ? ai->transform().position() : Vec3(0));
        r.w.step(1);
        bool watching = r.doll->animcor;
        if (watching && !wasWatching) ++reds;
        wasWatching = watching;
        if (!watching) continue;
        for (size_t k = 0; k < ais.size(); ++k)
            if (ais[k]) {
                ASSERT_EQ(ais[k]->transform().position(), before[k])
                    << "AI " << k << " moved on red";
                EXPECT_GE(ais[k]->speed, 3.0f);
                EXPECT_LE(ais[k]->speed, 4.0f);
            }
    }
    r.w.step(2);
    int alive = 0;
    for (auto& ai : ais) {
        if (!ai) continue;
        ++alive;
        // A hit AI may still be waiting for its removal with fewer lots than there were red
        // lights, so only an upper bound holds for it.
        if (ai->die) {
            EXPECT_LE(ai->lotsDrawn, reds);
        } else {
            EXPECT_EQ(ai->lotsDrawn, reds) << "exactly one lot each red light";
        }
    }
    EXPECT_GT(alive, 0);
}

TEST(RedLightAi, OneLotInFiveHitsAndTheHitAreShot) {
    RedLightTrack r(TrackSetup{.firstGreen = 0.05f, .ais = 1000});
    auto ais = refs(r);
    r.pressStart();
    ASSERT_TRUE(r.stepUntil([&] { return r.doll->animcor; }, 1));
    double drawn = r.now();
    int hit = 0;
    for (auto& ai : ais) {
        EXPECT_EQ(ai->lotsDrawn, 1);
        hit += ai->die ? 1 : 0;
    }
    // 1 in 5 over 1000 draws: 200 ± 13 (one standard deviation); 1 in 4
    // would give 250.
    EXPECT_GT(hit, 165);
    EXPECT_LT(hit, 235);

    // The hit are shot 2.3…3.2 s after the draw and gone 3 s after that.
    r.w.simulate(2.25f);
    // tracedAt gives -1 for a sound that was not played, so the sum is -2 only when both are
    // absent; one shot alone would already bring it to -1 or more.
    EXPECT_LT(r.tracedAt("sound", "name", "fire1", drawn) +
                  r.tracedAt("sound", "name", "fire2", drawn),
              -1)
        << "no shot before 2.3 s";
    r.w.simulate(1.0f);
    EXPECT_GT(r.tracedAt("sound", "name", "fire1", drawn), 0);
    EXPECT_GT(r.tracedAt("sound", "name", "fire2", drawn), 0);
    double lastFire = 0;
    for (auto& e : r.w.traced("sound"))
        if ((e["name"] == "fire1" || e["name"] == "fire2")) lastFire = e["t"].get<double>();
    EXPECT_LE(lastFire - drawn, 3.2 + kFrame);
    // The earliest removal is due at 2.3 + 3 = 5.3 s and the latest at 3.2 + 3 = 6.2 s, so the
    // checks at 5.2 s and 6.25 s lie just outside that span.
    r.w.simulate(1.95f); // 5.2 s: none gone yet
    for (auto& ai : ais)
        EXPECT_TRUE(ai);
    r.w.simulate(1.05f); // 6.25 s
    int gone = 0;
    for (size_t k = 0; k < ais.size(); ++k) {
        if (!ais[k]) {
            ++gone;
        } else {
            EXPECT_FALSE(ais[k]->die) << "AI " << k << " was hit but is still there";
        }
    }
    EXPECT_EQ(gone, hit);
}

// With firstGreen at 100 the doll does not watch, so the countdown alone causes the deaths. The
// first AI needs at most about 2.5 / 2.8 = 0.9 s to its finish, well inside the 2 s.
TEST(RedLightAi, TimeOutShootsEveryoneStillOnTheTrack) {
    // The AI finish lies in the first AI's lane only.
    RedLightTrack r(TrackSetup{.firstGreen = 100, .countdown = 2, .ais = 12, .aiFinishZ = 2.5f});
    auto ais = refs(r);
    r.pressStart();
    ASSERT_TRUE(r.stepUntil([&] { return r.ui->t <= 0; }, 3));
    ASSERT_TRUE(ais[0]->win) << "the first AI reached its finish";
    EXPECT_NEAR(ais[0]->transform().forward().z, -1, 1e-4) << "and turned round";
    r.w.step(1);
    for (size_t k = 1; k < ais.size(); ++k)
        EXPECT_TRUE(ais[k]->die) << "AI " << k;
    float zFinished = ais[0]->transform().position().z;
    EXPECT_EQ(rig(*ais[0]).currentState(), "idle2");
    std::vector<float> zShot;
    for (auto& ai : ais)
        zShot.push_back(ai->transform().position().z);
    r.w.simulate(3);
    for (size_t k = 1; k < ais.size(); ++k)
        EXPECT_FLOAT_EQ(ais[k]->transform().position().z, zShot[k])
            << "AI " << k << " moves no more";
    r.w.simulate(3.3f);
    ASSERT_TRUE(ais[0]);
    EXPECT_FALSE(ais[0]->die);
    EXPECT_FLOAT_EQ(ais[0]->transform().position().z, zFinished) << "a finished AI stays";
    for (size_t k = 1; k < ais.size(); ++k)
        EXPECT_FALSE(ais[k]) << "AI " << k << " is shot and removed";
    // Of the AIs 1 to 11, the six with odd numbers are built with femal true and the other five
    // with false, so at least five of each sound are due.
    int hit1 = 0, hit2 = 0;
    for (auto& e : r.w.traced("sound")) {
        hit1 += e["name"] == "hit1";
        hit2 += e["name"] == "hit2";
    }
    EXPECT_GE(hit1, 5) << "women's hit sound";
    EXPECT_GE(hit2, 5) << "men's (and the player's) hit sound";
}

} // namespace
} // namespace game::redlight_test

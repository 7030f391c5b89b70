#include <gtest/gtest.h>

#include <functional>

#include "survival_arena.h"

namespace game::survival_test {
namespace {
using namespace ls;

// Each drop of a bar over `seconds`, watched frame by frame.
std::vector<float> drops(SurvivalArena& a, Image& bar, float seconds) {
    std::vector<float> out;
    float last = bar.fillAmount();
    for (int f = static_cast<int>(seconds / a.w.dt()); f > 0; --f) {
        a.w.step(1);
        if (bar.fillAmount() < last) out.push_back(last - bar.fillAmount());
        last = bar.fillAmount();
    }
    return out;
}

TEST(SurvivalAi, StandsIdleUntilTheStart) {
    SurvivalArena a(ArenaSetup{.ais = {{0, 0, 3}, {2, 0, 3}}});
    a.w.simulate(2);
    for (size_t k = 0; k < a.ais.size(); ++k) {
        std::string idle = SurvivalArena::state(a.ais[k]->gameObject());
        EXPECT_TRUE(idle.size() == 5 && idle.rfind("idle", 0) == 0 && idle[4] >= '1' &&
                    idle[4] <= '5')
            << idle;
        EXPECT_FALSE(a.ais[k]->mainplayer) << "no hunt before the start";
        EXPECT_FLOAT_EQ(a.aiBar(k).fillAmount(), 1);
    }
    EXPECT_NEAR(a.ais[0]->transform().position().z, 3, 1e-3f);
}

// Each one's nearest other is the target: two AIs close together fight each
// other while the player stands far off, and each kick takes a share that
// depends on who is kicked.
TEST(SurvivalAi, KicksTheNearestWithDamageByWhoIsKicked) {
    struct Case {
        const char* what;
        ArenaSetup setup;
        std::function<Image&(SurvivalArena&)> victim;
        float least, most;
    };
    const Case cases[] = {
        {"two AIs, each the other's nearest",
         ArenaSetup{.player = {0, 0, -9}, .ais = {{-1.5f, 0, 4}, {1.5f, 0, 4}}},
         [](SurvivalArena& a) -> Image& { return a.aiBar(1); }, 0.005f, 0.025f},
        {"an AI beside the player", ArenaSetup{.ais = {{0, 0, 2}}},
         [](SurvivalArena& a) -> Image& { return a.playerBar(); }, 0.01f, 0.03f},
    };
    for (const Case& c : cases) {
        SurvivalArena a(c.setup);
        a.pressStart();
        std::vector<float> d = drops(a, c.victim(a), 6);
        ASSERT_GE(d.size(), 6u) << c.what << ": a kick every 0.6 s once it is there";
        for (float x : d) {
            EXPECT_GE(x, c.least - 1e-5f) << c.what;
            EXPECT_LE(x, c.most + 1e-5f) << c.what;
        }
        std::string kick = SurvivalArena::state(a.ais[0]->gameObject());
        EXPECT_EQ(kick.rfind("kick", 0), 0u) << c.what << ": " << kick;
    }
    // And the second of the two AIs hits back.
    SurvivalArena a(cases[0].setup);
    a.pressStart();
    a.w.simulate(4);
    EXPECT_LT(a.aiBar(0).fillAmount(), 1);
    EXPECT_EQ(a.ais[0]->mainplayer.get(), &a.ais[1]->gameObject());
    EXPECT_EQ(a.ais[1]->mainplayer.get(), &a.ais[0]->gameObject());
}

// The first AI's target falls with a third contestant already within reach:
// the kick loop that ended with the target's death lets the next one start.
TEST(SurvivalAi, WhenItsTargetDiesItTurnsOnTheNextOneWithinReach) {
    SurvivalArena a(
        ArenaSetup{.player = {0, 0, -10}, .ais = {{0, 0, 0}, {0.85f, 0, 0}, {-1.2f, 0, 0}}});
    a.aiBar(1).setFillAmount(0.02f);
    // The third one comes to kick the first, and stays at its side.
    a.pressStart();
    ASSERT_TRUE(a.stepUntil([&] { return a.ais[1]->die; }, 3));
    EXPECT_FLOAT_EQ(a.aiBar(2).fillAmount(), 1) << "nobody had kicked the third yet";
    ASSERT_TRUE(a.stepUntil([&] { return !a.ais[1]; }, 1.5f)) << "the dead one vanishes";
    ASSERT_LT(a.ais[0]->ag->remainingDistance(), lvl2playerAi::kKickRange) << "within reach";
    ASSERT_TRUE(a.stepUntil([&] { return a.aiBar(2).fillAmount() < 1; }, 1.5f))
        << "the first AI kicks the third";
    EXPECT_EQ(a.ais[0]->mainplayer.get(), &a.ais[2]->gameObject());
    EXPECT_TRUE(a.ais[0]->stay);
}

// Once the countdown is below 0 every AI stands still and kicks no more.
TEST(SurvivalAi, TheTimeOutStopsTheChaseAndTheKicks) {
    SurvivalArena a(ArenaSetup{.countdown = 1, .ais = {{0, 0, 4}, {3, 0, 4}}});
    a.pressStart();
    a.stick(0, -0.3f); // walking away slowly, chased
    ASSERT_TRUE(a.stepUntil([&] { return a.ui->t < 0; }, 2));
    a.w.step(1);
    std::vector<Vec3> at;
    for (auto& ai : a.ais)
        at.push_back(ai->transform().position());
    float bar0 = a.aiBar(0).fillAmount(), bar1 = a.aiBar(1).fillAmount();
    a.w.simulate(2);
    for (size_t k = 0; k < a.ais.size(); ++k)
        EXPECT_LT(glm::distance(a.ais[k]->transform().position(), at[k]), 0.05f) << k;
    EXPECT_FLOAT_EQ(a.aiBar(0).fillAmount(), bar0);
    EXPECT_FLOAT_EQ(a.aiBar(1).fillAmount(), bar1);
}

} // namespace
} // namespace game::survival_test

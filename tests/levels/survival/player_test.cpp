/*
 * Drives the survival level's player through the start, walking, kicking, death and the win, one
 * simulated arena per scenario. Input goes in through the stick, the start button and direct calls
 * of kicking(); results come out of the health bars, the animation states, the shown panels and
 * the traced events with their times. A test has to press start first, because the player and the
 * countdown are held until then. The Duel helper prepares the kick tests, where the contestants
 * must already be in contact.
 */
#include <gtest/gtest.h>

#include "platform/render/text_mesh.h"
#include "survival_arena.h"

namespace game::survival_test {
namespace {
using namespace ls;

// One frame at 60 frames a second plus a little slack for rounding, used as the tolerance of the
// timing checks.
constexpr double kFrame = 1.0 / 60 + 1e-4;

// An AI standing still `d` units in front of the player (too far for it to
// kick back, or its agent stopped), already touched by the player.
struct Duel {
    SurvivalArena a;
    explicit Duel(float d, float countdown = 1000)
        : a(ArenaSetup{.countdown = countdown, .ais = {{0, 0, d}}, .aiSpeed = 0}) {
        a.pressStart();
        // Sets the touched contestant by hand, as the two bodies may stand too far apart to meet.
        // WalkingIntoAnAiMakesItTheOneKicked covers the real contact.
        a.pc->enemplayer = Ref<GameObject>(&a.ais[0]->gameObject());
        a.w.step(1);
    }
    Image& victim() { return a.aiBar(0); }
};

TEST(SurvivalPlayer, StartShowsTheNumberAndSendsSurvivalOnce) {
    SurvivalArena a;
    EXPECT_EQ(a.w.world().find("Number")->getComponent<TextMesh>()->text, "067");
    EXPECT_TRUE(lvl2playerctr::canMove);
    a.pressStart();
    a.w.simulate(1);
    int sent = 0;
    for (auto& e : a.w.traced("analytics"))
        sent += e["name"] == "Survival";
    EXPECT_EQ(sent, 1);
}

TEST(SurvivalPlayer, StartButtonReleasesThePlayerAndTheCountdown) {
    SurvivalArena a(ArenaSetup{.countdown = 30});
    // The stick is pushed before the start on purpose: x staying at 0 shows that the input is
    // ignored, not that there was none.
    a.stick(1, 0);
    a.w.simulate(1);
    EXPECT_NEAR(a.at().x, 0, 1e-4) << "held back before the start";
    EXPECT_FLOAT_EQ(a.ui->t, 30);
    a.pressStart();
    EXPECT_TRUE(a.pc->GmRun);
    EXPECT_FALSE(a.shown("/Canvas/StartPanel"));
    EXPECT_TRUE(a.shown("/Canvas/Gameplay"));
    EXPECT_FALSE(a.tracedAt("sound", "name", "click").empty());
    a.w.simulate(1);
    EXPECT_NEAR(a.ui->t, 29, 2 * kFrame);
}

// Both axes drive the contestant, at stick × moveSpeed × physics step, and
// it turns to face the stick.
TEST(SurvivalPlayer, WalksAndTurnsWithTheStick) {
    struct Case {
        float h, v;
    };
    // Each stick has length 1, so the forward vector can be compared with it directly. At 5
    // units/s the last case ends near x = -3, z = 4 after one second.
    for (Case c : {Case{1, 0}, Case{0, -1}, Case{-0.6f, 0.8f}}) {
        SurvivalArena a;
        a.pressStart();
        a.stick(c.h, c.v);
        a.w.simulate(1);
        Vec3 p = a.at();
        EXPECT_NEAR(p.x, c.h * 5, 0.2f) << c.h << "," << c.v;
        EXPECT_NEAR(p.z, c.v * 5, 0.2f) << c.h << "," << c.v;
        Vec3 f = a.pc->transform().forward();
        EXPECT_NEAR(f.x, c.h, 1e-3f);
        EXPECT_NEAR(f.z, c.v, 1e-3f);
        EXPECT_EQ(SurvivalArena::state(a.pc->gameObject()), "run");
        a.stick(0, 0);
        a.w.step(2);
        EXPECT_EQ(SurvivalArena::state(a.pc->gameObject()), "idle1");
    }
}

TEST(SurvivalPlayer, StaysInsideTheArena) {
    SurvivalArena a;
    a.pressStart();
    a.stick(1, 1);
    // That is 5 units/s for 4 s on each axis, well past the limit of 12, so the walls are what
    // stops the player.
    a.w.simulate(4); // 20 units at full stick
    EXPECT_LE(a.at().x, 12 + 0.11f);
    EXPECT_LE(a.at().z, 12 + 0.11f);
}

TEST(SurvivalPlayer, AKickDamagesOnlyWithinReachOfTheOneTouched) {
    struct Case {
        float distance;
        float fillAfter;
    };
    // 1.5 and 1.6 bracket the reach: the first still costs the victim a tenth of its bar, the
    // second nothing.
    for (Case c : {Case{1.4f, 0.9f}, Case{1.5f, 0.9f}, Case{1.6f, 1.0f}}) {
        Duel d(c.distance);
        d.a.pc->kicking();
        d.a.w.step(1);
        EXPECT_NEAR(d.victim().fillAmount(), c.fillAfter, 1e-5) << c.distance;
        std::string kick = SurvivalArena::state(d.a.pc->gameObject());
        EXPECT_TRUE(kick == "kick1" || kick == "kick2" || kick == "kick3")
            << c.distance << ": the kick shows either way, got " << kick;
    }
}

TEST(SurvivalPlayer, WalkingIntoAnAiMakesItTheOneKicked) {
    SurvivalArena a(ArenaSetup{.ais = {{0, 0, 3}}, .aiSpeed = 0});
    a.pressStart();
    a.stick(0, 1);
    ASSERT_TRUE(a.stepUntil([&] { return bool(a.pc->enemplayer); }, 2)) << "no contact";
    EXPECT_EQ(a.pc->enemplayer.get(), &a.ais[0]->gameObject());
    a.stick(0, 0);
    a.w.step(1);
    a.pc->kicking();
    a.w.step(1);
    EXPECT_LT(a.aiBar(0).fillAmount(), 1);
}

TEST(SurvivalPlayer, TenKicksEmptyABarAndTheAiFallsAndVanishesASecondLater) {
    Duel d(1.2f);
    d.a.ais[0]->ag->isStopped = true; // standing, so the kicks all land
    d.a.pc->kicking();
    double first = d.a.now();
    ASSERT_TRUE(d.a.stepUntil([&] { return d.a.ais[0]->die; }, 8));
    // A kick takes 0.1 of the bar, so ten empty it. The first lands without a wait, which leaves
    // nine intervals of 0.6 s, or 5.4 s, inside the limit of 8 s above.
    EXPECT_NEAR(d.a.now() - first, 9 * lvl2playerctr::kKickInterval, 3 * kFrame)
        << "the tenth kick, nine waits after the first";
    EXPECT_FLOAT_EQ(d.victim().fillAmount(), 0);
    EXPECT_EQ(SurvivalArena::state(d.a.ais[0]->gameObject()), "die1");
    double died = d.a.now();
    ASSERT_TRUE(d.a.stepUntil([&] { return !d.a.ais[0]; }, 2));
    EXPECT_NEAR(d.a.now() - died, 1.0, 2 * kFrame);
}

TEST(SurvivalPlayer, MovingTheStickEndsTheKickLoopAfterTheCurrentWait) {
    Duel d(1.2f);
    d.a.ais[0]->ag->isStopped = true;
    d.a.pc->kicking();
    // Stops inside the first wait of 0.6 s, when one kick has landed and the loop is still
    // pending.
    d.a.w.simulate(0.2f);
    EXPECT_NEAR(d.victim().fillAmount(), 0.9f, 1e-5);
    d.a.stick(0, -1);
    d.a.w.step(1);
    // The stick is back at rest before the wait ends, so the loop has to remember the movement.
    // Left running, it would have kicked about three more times in the next 2 s.
    d.a.stick(0, 0);
    d.a.w.simulate(2);
    EXPECT_NEAR(d.victim().fillAmount(), 0.9f, 1e-5) << "no kick after the stick moved";
    EXPECT_FALSE(d.a.pc->stay);
}

// Pressing KICK again while the loop that the stick ended is still in its
// wait keeps one loop going, not two.
TEST(SurvivalPlayer, KickAgainInsideTheWaitKeepsOneKickEveryInterval) {
    Duel d(1.2f);
    d.a.ais[0]->ag->isStopped = true;
    d.a.pc->kicking();
    d.a.w.simulate(0.1f);
    d.a.stick(0, 0.2f);
    d.a.w.step(1);
    d.a.stick(0, 0);
    d.a.w.step(1);
    d.a.pc->kicking();
    d.a.w.simulate(3.0f); // the first loop's turns at 0.6 … 3.0 s
    // Turns the lost share of the bar back into a number of kicks: one at 0 s and one each at 0.6,
    // 1.2, 1.8, 2.4 and 3.0 s make 6. A second loop started by the second press would add nearly
    // as many again.
    float kicks = (1 - d.victim().fillAmount()) / lvl2playerctr::kKickDamage;
    EXPECT_NEAR(kicks, 6, 0.01f);
}

TEST(SurvivalPlayer, DeathLosesAndTheLaterTimeOutChangesNothing) {
    // Alone, so nobody shoves the body: the bar empties while it walks.
    SurvivalArena a(ArenaSetup{.countdown = 3});
    a.pressStart();
    a.stick(1, 0);
    a.w.simulate(0.5f);
    // Emptying the bar directly is enough, as the player notices it by itself within the next
    // second.
    a.playerBar().setFillAmount(0);
    ASSERT_TRUE(a.stepUntil([&] { return a.pc->die; }, 1));
    double died = a.now();
    EXPECT_TRUE(a.pc->win) << "out of play";
    std::string die = SurvivalArena::state(a.pc->gameObject());
    EXPECT_TRUE(die.rfind("die", 0) == 0) << die;
    ASSERT_EQ(a.tracedAt("sound", "name", "lose").size(), 1u);
    EXPECT_NEAR(a.tracedAt("sound", "name", "lose")[0], died, kFrame);
    GameObject* blood =
        a.pc->transform().find("Blood") ? &a.pc->transform().find("Blood")->gameObject() : nullptr;
    ASSERT_NE(blood, nullptr) << "a copy of the blood effect on the contestant";
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_NEAR(blood->transform().localPosition().y, 1.3f, 1e-5);

    Vec3 fallen = a.at();
    // Long enough for both later events: the countdown runs out about 2.5 s after the death, and
    // the lose panel comes at 7 s. The stick is still pushed meanwhile.
    a.w.simulate(8);
    EXPECT_LT(glm::distance(a.at(), fallen), 0.01f) << "the stick no longer drives it";
    auto panel = a.tracedAt("active", "path", "/Canvas/LosePanel");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_NEAR(panel[0] - died, 7.0, kFrame);
    EXPECT_LT(a.ui->t, 0);
    EXPECT_TRUE(a.tracedAt("sound", "name", "win").empty());
    EXPECT_FALSE(a.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(a.shown("/Canvas/WinEffect"));
}

TEST(SurvivalPlayer, OutlastingTheCountdownWinsAndStopsTheBody) {
    SurvivalArena a(ArenaSetup{.countdown = 2});
    a.pressStart();
    double started = a.now();
    // The stick stays pushed to the end of the test, so a body that still obeyed it after the win
    // would drift away.
    a.stick(1, 0);
    ASSERT_TRUE(a.stepUntil([&] { return a.pc->win; }, 3));
    double won = a.now();
    EXPECT_NEAR(won - started, 2, 2 * kFrame) << "when t reaches 0";
    EXPECT_NEAR(a.pc->transform().eulerAngles().y, 180, 0.01f);
    EXPECT_TRUE(a.shown("/Canvas/WinEffect"));
    EXPECT_EQ(SurvivalArena::state(a.pc->gameObject()), "win");
    // Two frames let the body come to rest before its position is taken as the reference.
    a.w.step(2);
    Vec3 stop = a.at();
    a.w.simulate(6);
    EXPECT_NEAR(glm::distance(a.at(), stop), 0, 1e-3f) << "no sliding on after the win";
    auto panel = a.tracedAt("active", "path", "/Canvas/WinPanel");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_NEAR(panel[0] - won, 5.0, kFrame);
    EXPECT_EQ(a.tracedAt("sound", "name", "win").size(), 1u);
    EXPECT_TRUE(a.tracedAt("sound", "name", "lose").empty());
}

} // namespace
} // namespace game::survival_test

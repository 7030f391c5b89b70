/*
 * Plays whole rounds in a MarbleYard, from release through landing, braking and the next marble to
 * a win, a loss or a time-out. A case waits for a marble, releases it at a chosen marker position,
 * steps until a flag on the marble or launcher changes, then reads panels, sounds and trace
 * records. Order matters: the marble is fetched with inPlay before the release, because a spent
 * marble is no longer found that way.
 */
#include <gtest/gtest.h>

#include "marble_yard.h"
#include "platform/physics/collider.h"

namespace game::marbles_test {
namespace marble_play_test {

// One position in each throw zone: 30 lies below 264, 630 above 396 and 330 between them.
constexpr float kLeft = 30, kRight = 630, kStraight = 330; // marker positions

// Waits for marble `k` (0-based) to be handed out: its icon goes.
bool awaitMarble(MarbleYard& y, int k) {
    // The icon alone is not enough, as callers go on to use inPlay() and need it not to be null.
    return y.stepUntil([&] { return !y.iconShown(k) && y.inPlay(); }, 10);
}

TEST(MarblePlay, FourMissesBringFourMarblesAndTheFifthLandingLosesAtOnce) {
    for (bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "with an ads object" : "without an ads object");
        YardSetup s;
        s.ads = ads;
        MarbleYard y(s);
        std::vector<double> landed;
        for (int k = 0; k < 5; ++k) {
            ASSERT_TRUE(awaitMarble(y, k)) << "marble " << k + 1;
            // Icons go in order, so with the second marble in play icons 2, 3 and 4 still show.
            for (int j = k + 1; j < 5; ++j)
                EXPECT_TRUE(y.iconShown(j)) << "icon " << j << " with marble " << k + 1;
            EXPECT_EQ(y.launch->i, k + 1);
            lvl5marblectr* m = y.inPlay();
            y.releaseAt(k % 2 ? kRight : kLeft);
            // timerone turns true on landing, the moment from which the two-second braking delay
            // is measured below.
            ASSERT_TRUE(y.stepUntil([&] { return m->timerone; }, 3)) << "marble " << k + 1;
            landed.push_back(y.now());
            if (k < 4) {
                EXPECT_FALSE(y.launch->lose) << "a miss with marbles left loses nothing";
            } else {
                EXPECT_TRUE(y.launch->lose) << "the fifth landing loses at once";
                EXPECT_GT(m->rig->velocity().z, 1) << "while the marble is still rolling";
            }
        }
        // Eight seconds cover both the two-second brake and the five-second wait for the panel.
        y.w.simulate(8);
        EXPECT_EQ(y.launch->i, 5);
        EXPECT_EQ(y.marbles().size(), 5u);
        EXPECT_EQ(y.w.traced("analytics").size(), 5u) << "\"Marble Game\" once per marble";
        EXPECT_EQ(y.sounds("lose"), 1);
        EXPECT_EQ(y.sounds("win"), 0);
        EXPECT_FALSE(y.ui->startcount);
        EXPECT_TRUE(y.shown("/Canvas/LosePanel"));
        EXPECT_FALSE(y.shown("/Canvas/WinPanel"));
        double lose = y.tracedAt("sound", "name", "lose");
        EXPECT_NEAR(y.tracedAt("active", "path", "/Canvas/LosePanel") - lose, 5.0, 0.02);
        // "entre …" two seconds after each landing.
        std::vector<double> braked;
        for (auto& r : y.w.traced("log"))
            if (r["msg"] == "entre 000000000000000") braked.push_back(r["t"]);
        ASSERT_EQ(braked.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(braked[k] - landed[k], 2.0, 0.03) << "marble " << k + 1;
        bool interstitial = false;
        for (auto& a : y.w.traced("ads"))
            interstitial = interstitial || a.dump().find("nterstitial") != std::string::npos;
        EXPECT_EQ(interstitial, ads);
    }
}

TEST(MarblePlay, AReleaseWithNoMarbleInPlayIsIgnored) {
    MarbleYard y;
    lvl5marblectr* first = y.inPlay();
    y.releaseAt(kLeft);
    // Stepping stops in the very frame onetime turns true; a further step could hand out the next
    // marble and close the gap this case needs.
    ASSERT_TRUE(y.stepUntil([&] { return first->onetime; }, 6));
    // The frame between the miss and the next marble: the bar is free.
    ASSERT_EQ(y.inPlay(), nullptr);
    ASSERT_FALSE(y.bar->stop);
    y.releaseAt(kStraight);
    EXPECT_FALSE(y.bar->stop) << "nothing was thrown";
    ASSERT_TRUE(awaitMarble(y, 1));
    lvl5marblectr* second = y.inPlay();
    ASSERT_NE(second, first);
    y.releaseAt(kStraight);
    y.w.step(2);
    EXPECT_FALSE(second->rig->isKinematic());
    EXPECT_NEAR(second->rig->velocity().z, 20, 0.1f) << "the new marble is thrown";
}

TEST(MarblePlay, AMarbleThatLandedAndThenDropsInDecidesByTheMarblesLeft) {
    struct Case {
        int dropsIn; // which marble, after its landing, rolls on into the hole
        bool wins;
    };
    // After marbles 1 and 3 others are left, so dropping in wins; the landing of marble 5 has
    // already lost the round, so dropping in changes nothing.
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{5, false}}) {
        SCOPED_TRACE("marble " + std::to_string(c.dropsIn));
        YardSetup s;
        MarbleYard y(s);
        lvl5marblectr* m = nullptr;
        for (int k = 0; k < c.dropsIn; ++k) {
            ASSERT_TRUE(awaitMarble(y, k));
            m = y.inPlay();
            y.releaseAt(kLeft);
            ASSERT_TRUE(y.stepUntil([&] { return m->timerone; }, 3));
        }
        int spawned = y.launch->i;
        // It rolls to the hole's edge and over.
        m->rig->setVelocity({0, 0, 0.5f});
        // Midway along the pit, (10.2 + 11.8) / 2 = 11, and 0.15 up, so that a marble of radius
        // 0.12 starts just clear of floor level.
        m->transform().setPosition({0, 0.15f, (s.holeNear + s.holeFar) / 2});
        y.w.simulate(8);
        EXPECT_LT(m->transform().position().y, 0) << "it is in the hole";
        EXPECT_EQ(m->finish, c.wins);
        EXPECT_EQ(y.launch->win, c.wins);
        EXPECT_EQ(y.launch->lose, !c.wins);
        EXPECT_EQ(y.sounds("win"), c.wins ? 1 : 0);
        EXPECT_EQ(y.sounds("lose"), c.wins ? 0 : 1);
        EXPECT_EQ(y.shown("/Canvas/WinPanel"), c.wins);
        EXPECT_EQ(y.shown("/Canvas/LosePanel"), !c.wins);
        EXPECT_EQ(y.launch->i, spawned) << "no further marble";
    }
}

TEST(MarblePlay, TheTimeOutLossHoldsWhenAMarbleRollsInLater) {
    YardSetup s;
    // At 20 units/s the marble needs about 0.54 s to reach 10.8, so a countdown of 0.2 s runs out
    // while it is in flight.
    s.countdown = 0.2f;
    MarbleYard y(s);
    y.ui->btnstartlvl5();
    lvl5marblectr* m = y.inPlay();
    y.releaseAt(kStraight);
    y.w.simulate(1);
    EXPECT_TRUE(y.launch->lose);
    EXPECT_LT(m->transform().position().y, 0) << "the marble is in the hole";
    // Outlasts the five-second panel delay, so a late win panel would show.
    y.w.simulate(6);
    EXPECT_FALSE(y.launch->win);
    EXPECT_EQ(y.sounds("win"), 0);
    EXPECT_EQ(y.sounds("lose"), 1);
    EXPECT_TRUE(y.shown("/Canvas/LosePanel"));
    EXPECT_FALSE(y.shown("/Canvas/WinPanel"));
    EXPECT_FALSE(y.shown("/Canvas/WinEffect"));
}

TEST(MarblePlay, AfterTheTimeOutAWaitingMarbleCannotBeThrown) {
    YardSetup s;
    s.countdown = 0.2f;
    MarbleYard y(s);
    y.ui->btnstartlvl5();
    y.w.simulate(0.5f);
    // The round is lost with the first marble still waiting, so the release below does have a
    // marble it could throw.
    ASSERT_TRUE(y.launch->lose);
    lvl5marblectr* m = y.inPlay();
    ASSERT_NE(m, nullptr);
    y.releaseAt(kStraight);
    y.w.simulate(1);
    EXPECT_TRUE(m->rig->isKinematic());
    EXPECT_FALSE(y.bar->stop);
    EXPECT_FALSE(y.launch->win);
}

TEST(MarblePlay, AWinIsReportedOnceAndStopsTheCountdown) {
    MarbleYard y;
    y.ui->btnstartlvl5();
    lvl5marblectr* m = y.inPlay();
    y.releaseAt(kStraight);
    ASSERT_TRUE(y.stepUntil([&] { return y.launch->win; }, 2));
    EXPECT_TRUE(m->finish);
    EXPECT_FALSE(m->timerone) << "straight into the hole, no landing";
    EXPECT_FALSE(y.ui->startcount);
    EXPECT_TRUE(y.shown("/Canvas/WinEffect"));
    double won = y.now();
    // The marble leaves the target and drops in again.
    ls::GameObject* target = y.w.world().find("Target");
    // Calling the trigger handler directly repeats the entry without having to move the marble.
    m->onTriggerEnter(*target->getComponent<ls::Collider>());
    y.w.simulate(6);
    EXPECT_EQ(y.sounds("win"), 1);
    EXPECT_FALSE(y.launch->lose);
    EXPECT_NEAR(y.tracedAt("active", "path", "/Canvas/WinPanel") - won, 5.0, 0.05);
    EXPECT_FALSE(y.shown("/Canvas/LosePanel"));
}

TEST(MarblePlay, ABrakedMarbleStopsSpinningAndStaysPut) {
    MarbleYard y;
    lvl5marblectr* m = y.inPlay();
    y.releaseAt(kLeft);
    ASSERT_TRUE(y.stepUntil([&] { return m->timerone; }, 3));
    ASSERT_TRUE(y.stepUntil([&] { return y.w.tracedLog("entre 000000000000000"); }, 3));
    EXPECT_FLOAT_EQ(m->rig->drag, lvl5marblectr::kBrakeDrag);
    // A short settling time lets the raised drag act before the pose is recorded.
    y.w.simulate(0.1f);
    ls::Vec3 at = m->transform().position();
    ls::Quat turned = m->transform().rotation();
    y.w.simulate(1);
    EXPECT_LT(glm::length(m->transform().position() - at), 0.02f);
    // The absolute value is needed because a quaternion and its negative are the same rotation;
    // 0.9999 allows about 1.6 degrees of turn.
    EXPECT_GT(std::abs(glm::dot(m->transform().rotation(), turned)), 0.9999f) << "no spin left";
}

TEST(MarbleCamera, FollowsTheThrownMarbleAndComesBackWithTheNext) {
    MarbleYard y;
    ls::Vec3 home = y.cam->startpos;
    lvl5marblectr* m = y.inPlay();
    y.releaseAt(kLeft);
    y.w.simulate(0.4f);
    ls::Vec3 cam = y.cam->transform().position();
    EXPECT_GT(cam.z, home.z + 4);
    // After 0.4 s at 16 to 21 units/s the marble is roughly 6 to 8 units on, and the camera may
    // trail its offset position by up to 1.5.
    EXPECT_NEAR(glm::length(cam - (m->transform().position() + y.cam->offset)), 0, 1.5f);
    ASSERT_TRUE(awaitMarble(y, 1));
    y.w.simulate(1);
    EXPECT_LT(glm::length(y.cam->transform().position() - home), 0.01f);
}

} // namespace marble_play_test
} // namespace game::marbles_test

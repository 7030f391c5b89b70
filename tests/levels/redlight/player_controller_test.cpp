/*
 * Plays the contestant on a RedLightTrack through the stick, the start button and the coin
 * methods, then checks movement, being caught, the execution, the finish, the time out and the
 * coin balance. The doll's first green picks the situation: -1 makes it watch from the first
 * running frame, 100 keeps it green for the whole test. Catch and finish both set a flag on the
 * controller at once and lead to a result panel seconds later, so the tests note the moment of the
 * flag and measure from there.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_explosion.h"
#include "platform/render/text_mesh.h"
#include "platform/services/service_hub.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "red_light_track.h"
#include "services/rewarded_ads_manager.h"

namespace game::redlight_test {
namespace {
using namespace ls;

// One frame at 60 fps, the slack of anything timed in frames.
// Full stick: 250 × 0.02 units per second.
constexpr float kRunSpeed = 5;

TEST(RedLightPlayer, NothingRunsBeforeTheStartButton) {
    // The doll would watch from the first running frame.
    RedLightTrack r(TrackSetup{.firstGreen = -1, .ais = 3});
    // The stick is pushed before the start and stays held, so the single step after the press is
    // enough to be caught.
    r.stick(0.3f, 1);
    r.w.simulate(3);
    EXPECT_FLOAT_EQ(r.z(), 0);
    EXPECT_FALSE(r.pc->die);
    EXPECT_FLOAT_EQ(r.doll->y(), 0);
    EXPECT_FALSE(r.doll->animcor);
    EXPECT_FLOAT_EQ(r.w.world().find("Bar")->getComponent<Image>()->fillAmount(), 0);
    EXPECT_LT(r.tracedAt("sound", "name", "enem"), 0) << "no song before the start";
    EXPECT_FLOAT_EQ(r.ui->t, 1000) << "the countdown waits for the start";
    for (aiplayer* ai : r.ais) {
        EXPECT_FLOAT_EQ(ai->transform().position().z, 0);
        EXPECT_EQ(ai->lotsDrawn, 0);
    }

    r.pressStart();
    EXPECT_GE(r.tracedAt("sound", "name", "click"), 0);
    EXPECT_TRUE(r.pc->GmRun);
    EXPECT_FALSE(r.shown("/Canvas/StartPanel"));
    EXPECT_TRUE(r.shown("/Canvas/Gameplay"));
    r.w.step(1);
    EXPECT_TRUE(r.pc->die) << "the held stick is seen as soon as the doll watches";
    EXPECT_LT(r.ui->t, 1000);
}

TEST(RedLightPlayer, ShowsNumberAndBalanceOnStart) {
    // The second argument is the starting coin balance, which the score label must show before any
    // coin is picked.
    RedLightTrack r({}, 42);
    EXPECT_EQ(r.w.world().find("Number")->getComponent<TextMesh>()->text, "456");
    EXPECT_EQ(r.w.world().find("score")->getComponent<Text>()->text, "42");
    bool sent = false;
    for (auto& e : r.w.traced("analytics"))
        if (e["name"] == "RedLightGreenLight") sent = true;
    EXPECT_TRUE(sent);
    EXPECT_TRUE(PlayerController::canMove);
}

TEST(RedLightPlayer, StickWhileWatchingOrOnGreen) {
    struct Case {
        const char* what;
        float firstGreen; // < 0: the doll watches from the start
        float h, v;
        bool dies;
        float facing; // forward z after the push
    };
    // Facing follows the vertical axis: sideways leaves the contestant looking forward, and even
    // half back turns it fully round.
    const Case cases[] = {
        {"sideways while watching", -1, 1, 0, true, 1},
        {"forward while watching", -1, 0, 1, true, 1},
        {"back while watching", -1, -0.2f, -1, true, -1},
        {"sideways on green", 100, -1, 0, false, 1},
        {"forward on green", 100, 0, 1, false, 1},
        {"half back on green", 100, 0, -0.5f, false, -1},
    };
    for (const Case& c : cases) {
        RedLightTrack r(TrackSetup{.firstGreen = c.firstGreen});
        r.pressStart();
        r.stick(c.h, c.v);
        r.w.simulate(0.3f); // inside the half second a caught contestant still runs
        EXPECT_EQ(r.pc->die, c.dies) << c.what;
        // The expected distance is v × 5 × 0.3: 1.5 units at full stick, -0.75 at half back and 0
        // sideways. The slack is a little under two frames of running.
        EXPECT_NEAR(r.z(), c.v * kRunSpeed * 0.3f, 0.15f)
            << c.what << ": only the vertical axis moves";
        EXPECT_FLOAT_EQ(r.pc->transform().position().x, 0) << c.what;
        EXPECT_NEAR(r.facing(), c.facing, 1e-4) << c.what;
    }
}

TEST(RedLightPlayer, HoldingTheStickAsTheWatchingStartsRunsHalfASecondMore) {
    RedLightTrack r(TrackSetup{.firstGreen = 1});
    r.pressStart();
    r.stick(0, 1);
    ASSERT_TRUE(r.stepUntil([&] { return r.doll->animcor; }, 3));
    EXPECT_TRUE(r.pc->die) << "caught on the doll's first watching frame";
    double caught = r.now();
    float zCaught = r.z();
    ASSERT_TRUE(r.stepUntil([&] { return r.pc->chwya; }, 2));
    // `chwya` marks the end of the extra run. Half a second at 5 units per second gives the 2.5
    // units checked next.
    EXPECT_NEAR(r.now() - caught, 0.5, kFrame);
    EXPECT_NEAR(r.z() - zCaught, 0.5f * kRunSpeed, 0.12f);
    float zFrozen = r.z();
    r.w.simulate(1);
    EXPECT_NEAR(r.z(), zFrozen, 0.01f) << "frozen for the execution";
}

// Seconds after the catch: 0.5 the box becomes a trigger, 1.5 the shot sounds, 1.6 the projectile
// leaves, 3.6 it lands and the blast shows, 4.6 the blast is gone, 8.6 the lose panel opens.
TEST(RedLightPlayer, ExecutionTimeline) {
    RedLightTrack r(TrackSetup{.firstGreen = -1});
    r.pressStart();
    r.stick(1, 0);
    ASSERT_TRUE(r.stepUntil([&] { return r.pc->die; }, 1));
    // Letting go of the stick does not undo the catch; the sequence runs on without input.
    r.stick(0, 0);
    double caught = r.now();
    auto* box = r.pc->getComponent<BoxCollider>();
    auto* pieces = r.w.world().find("Pieces")->getComponent<MeshExplosion>();
    GameObject* model = r.w.world().find("Model");
    // A Ref is needed because the blast is destroyed during the test: it then tests false, where a
    // plain pointer would dangle.
    Ref<GameObject> blast(r.w.world().findPath("/Blast"));

    // Stopping at 0.45 s and again at 0.55 s brackets the 0.5 s switch from both sides.
    r.w.simulate(0.45f);
    EXPECT_FALSE(box->isTrigger());
    r.w.simulate(0.1f);
    EXPECT_TRUE(box->isTrigger()) << "0.5 s after the catch";

    ASSERT_TRUE(r.stepUntil([&] { return r.w.world().find("Rocket"); }, 3))
        << "the projectile flies";
    EXPECT_NEAR(r.now() - caught, 1.6, 2 * kFrame);
    // Either of two shot sounds may play. A sound that is not in the trace gives a negative time,
    // so the larger value is the one that was heard.
    double fire = std::max(r.tracedAt("sound", "name", "fire1", caught),
                           r.tracedAt("sound", "name", "fire2", caught));
    EXPECT_NEAR(fire - caught, 1.5, 2 * kFrame);
    EXPECT_NEAR(r.tracedAt("sound", "name", "hit2", caught) - caught, 1.6, 2 * kFrame);
    EXPECT_NEAR(r.tracedAt("sound", "name", "lose", caught) - caught, 1.6, 2 * kFrame);
    {
        // From the guard's muzzle in a 2-unit leap to the contestant, 2 s.
        Ref<GameObject> rocket(r.w.world().find("Rocket"));
        EXPECT_EQ(rocket->transform().parent(), &r.w.world().find("Shots")->transform());
        EXPECT_LT(glm::length(rocket->transform().position() - Vec3(0, 5, 60)), 1.0f);
        r.w.simulate(1.0f);
        Vec3 mid = rocket->transform().position();
        ASSERT_GT(mid.z, r.z());
        ASSERT_LT(mid.z, 60);
        // The line is taken at the projectile's own z, so the check does not depend on its pace
        // along the track. With the contestant at z 0 and the projectile at z 30 the line is at
        // 2.5, and the height must be within 0.3 of 4.5.
        float lineY = 5 * (mid.z - r.z()) / (60 - r.z()); // the straight muzzle-to-target line
        EXPECT_NEAR(mid.y - lineY, 2, 0.3f) << "half way, the leap is at its 2-unit top";
        r.w.simulate(0.9f);
        ASSERT_TRUE(rocket);
        EXPECT_LT(glm::length(rocket->transform().position() - r.pc->transform().position()), 1.5f);
    }

    ASSERT_TRUE(r.stepUntil([&] { return pieces->enabled(); }, 3));
    EXPECT_NEAR(r.now() - caught, 3.6, 2 * kFrame);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(blast && blast->activeSelf());
    EXPECT_FALSE(r.w.world().find("Rocket")) << "the projectile is gone after its 2 s flight";
    r.w.simulate(1.05f);
    EXPECT_FALSE(blast) << "the blast is removed 1 s after it shows";

    // A negative time means the panel has not been switched so far, so the wait below catches its
    // first showing.
    double panel = r.tracedAt("active", "path", "/Canvas/LosePanel");
    EXPECT_LT(panel, 0);
    ASSERT_TRUE(r.stepUntil([&] { return r.shown("/Canvas/LosePanel"); }, 6));
    EXPECT_NEAR(r.now() - caught, 8.6, 2 * kFrame);
    EXPECT_FALSE(r.shown("/Canvas/WinPanel"));
}

TEST(RedLightPlayer, FinishShowsTheWinPanelSevenSecondsLater) {
    RedLightTrack r(TrackSetup{.firstGreen = 100, .finishZ = 4});
    r.pressStart();
    r.stick(0, 1);
    ASSERT_TRUE(r.stepUntil([&] { return r.pc->win; }, 3));
    double finished = r.now();
    EXPECT_FALSE(r.doll->enabled()) << "the doll stops at the finish";
    EXPECT_NEAR(r.facing(), -1, 1e-4) << "turned back down the track";
    EXPECT_TRUE(r.shown("/Canvas/WinEffect"));
    EXPECT_NEAR(r.tracedAt("sound", "name", "win"), finished, kFrame);
    float zAtFinish = r.z();
    // Full stick back for a second would carry a driven contestant 5 units, far beyond the 1 unit
    // allowed.
    r.stick(0, -1);
    r.w.simulate(1);
    EXPECT_NEAR(r.z(), zAtFinish, 1) << "the stick no longer drives it (it would run 5 units)";
    ASSERT_TRUE(r.stepUntil([&] { return r.shown("/Canvas/WinPanel"); }, 7));
    EXPECT_NEAR(r.now() - finished, 7, 2 * kFrame);
}

// The clock runs out after 2 s. The finish at z 4 takes about 0.8 s to reach, so the second case
// is already won by then and must keep its win.
TEST(RedLightPlayer, TimeOut) {
    struct Case {
        const char* what;
        bool reachFinish;
    };
    for (Case c : {Case{"standing still", false}, Case{"after the finish", true}}) {
        RedLightTrack r(TrackSetup{.firstGreen = 100, .countdown = 2, .finishZ = 4});
        r.pressStart();
        if (c.reachFinish) {
            r.stick(0, 1);
            ASSERT_TRUE(r.stepUntil([&] { return r.pc->win; }, 1.9f)) << c.what;
            r.stick(0, 0);
        }
        ASSERT_TRUE(r.stepUntil([&] { return r.ui->t <= 0; }, 3)) << c.what;
        double out = r.now();
        // One more frame lets the contestant and the doll react to the clock reaching zero.
        r.w.step(1);
        EXPECT_EQ(r.pc->die, !c.reachFinish) << c.what;
        EXPECT_FALSE(r.doll->enabled()) << c.what;
        // The result is ignored on purpose: after a finish the lose panel must not come, and the
        // full 10 s wait also covers the win panel, due 7 s after the finish.
        r.stepUntil([&] { return r.shown("/Canvas/LosePanel"); }, 10);
        EXPECT_EQ(r.shown("/Canvas/LosePanel"), !c.reachFinish) << c.what;
        EXPECT_EQ(r.shown("/Canvas/WinPanel"), c.reachFinish) << c.what;
        if (!c.reachFinish) {
            EXPECT_NEAR(r.now() - out, 8.6, 2 * kFrame) << c.what;
        }
    }
}

// Three coins, then the finish: returns the balances the label showed.
std::vector<std::string> collectThreeAndFinish(RedLightTrack& r) {
    Text* score = r.w.world().find("score")->getComponent<Text>();
    // The list starts with the opening balance and grows only when the label changes, so a skipped
    // or doubled count would show up in it.
    std::vector<std::string> shown{score->text};
    r.pressStart();
    r.stick(0, 1);
    // The 240 frames are 4 s, while the finish at z 9 is about 1.8 s away at full speed.
    for (int f = 0; f < 240 && !r.pc->win; ++f) {
        r.w.step(1);
        if (score->text != shown.back()) shown.push_back(score->text);
    }
    r.stick(0, 0);
    EXPECT_TRUE(r.pc->win);
    EXPECT_TRUE(r.stepUntil([&] { return r.shown("/Canvas/WinPanel"); }, 8));
    return shown;
}

TrackSetup threeCoins() {
    // The coins lie on the straight run before the finish, so holding the stick forward picks up
    // all three, and the long green keeps the doll from interfering.
    return {.firstGreen = 100, .finishZ = 9, .coinsZ = {2, 4, 6}};
}

TEST(RedLightPlayer, CoinsCountUpAndDoubleUpCreditsThemAgain) {
    RedLightTrack r(threeCoins(), 10);
    EXPECT_EQ(collectThreeAndFinish(r), (std::vector<std::string>{"10", "11", "12", "13"}));
    EXPECT_EQ(Prefs::getInt("coin"), 13);
    EXPECT_EQ(r.pc->coinCounter, 3);
    EXPECT_FALSE(r.w.world().find("Coin0")) << "a picked coin is removed";
    int logged = 0;
    for (auto& e : r.w.traced("log"))
        if (e["msg"] == "Coin Added") ++logged;
    EXPECT_EQ(logged, 3);

    // Credits `coinCounter` once more: 13 + 3 = 16. The counter keeps its 3, so the second call
    // below gives 19.
    r.pc->DoubleUpCoin();
    EXPECT_EQ(Prefs::getInt("coin"), 16);
    // The label keeps the balance behind the result screen, which hides the HUD.
    EXPECT_EQ(r.w.world().findIncludingInactive("score")->getComponent<Text>()->text, "16");
    EXPECT_FALSE(r.w.world().find("ButtonDoubleUp")->getComponent<Button>()->interactable);
    EXPECT_TRUE(r.shown("/Canvas/WinPanel/Doubled"));
    r.w.simulate(1.9f);
    EXPECT_TRUE(r.shown("/Canvas/WinPanel/Doubled"));
    r.w.simulate(0.2f);
    EXPECT_FALSE(r.shown("/Canvas/WinPanel/Doubled")) << "hidden again after 2 s";
    r.pc->DoubleUpCoin();
    EXPECT_EQ(Prefs::getInt("coin"), 19) << "each run credits the level's coins again";
}

TEST(RedLightPlayer, DoubleUpVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* policy;
        int coins;
    };
    for (Case c : {Case{"finish", 16}, Case{"skip", 13}, Case{"fail", 13}}) {
        // The policy decides how the simulated video ends. Only "finish" pays, 13 + 3 = 16; the
        // other two leave the 13 collected on the run.
        RedLightTrack r(threeCoins(), 10, [&](EngineOptions& o) { o.adsPolicy = c.policy; });
        collectThreeAndFinish(r);
        auto* ads = r.w.create("RewardedAds")->addComponent<RewardedAdsManager>();
        // The manager is created by the test, so its link to the GameManager object has to be set
        // by hand before an ad is shown.
        ads->gamemanager = Ref<GameObject>(r.w.world().find("GameManager"));
        r.w.simulate(1); // the service answers its initialisation
        ads->ShowRewardedAd("doublecoin");
        // Waits just past the end of the video. The slack has to stay well under 2 s, because the
        // Doubled message hides itself again after that time.
        r.w.simulate(Services::settings().adDelay + RewardedVideoService::kVideoSeconds + 0.1f);
        EXPECT_EQ(Prefs::getInt("coin"), c.coins) << c.policy;
        EXPECT_EQ(r.shown("/Canvas/WinPanel/Doubled"), c.coins == 16) << c.policy;
    }
}

TEST(RedLightPlayer, StaysInsideTheFloorRectangle) {
    // The finish is far out of reach and the green outlasts the test, so only the floor limits can
    // stop the run.
    RedLightTrack r(TrackSetup{.firstGreen = 1000, .finishZ = 500});
    r.pc->maxZ = 2;
    r.pressStart();
    r.stick(0, 1);
    r.w.simulate(2);
    // Two seconds at full stick would cover 10 units. The clamp comes before the move, so z may
    // read up to 2 + 5 × 0.02 = 2.1.
    EXPECT_LE(r.z(), 2 + kRunSpeed * 0.02f + 1e-3f) << "clamped each step, then one step of run";
    r.stick(0, -1);
    r.w.simulate(2);
    EXPECT_GE(r.z(), -2 - kRunSpeed * 0.02f - 1e-3f);
}

} // namespace
} // namespace game::redlight_test

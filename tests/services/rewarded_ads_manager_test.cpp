/*
 * Checks when a rewarded video pays shop coins: the right placement, the "carcoin" button and a
 * video watched to the end are all needed. A small shop is built with a known balance, a video is
 * requested under a scripted policy, and after enough simulated time the balance and the "coins
 * added" panel are compared. The remaining tests cover a button changed during the video, a
 * manager destroyed while it plays and a manager without a store.
 */
#include "services/rewarded_ads_manager.h"

#include <gtest/gtest.h>

#include "core/gamemanager.h"
#include "platform/core/log.h"
#include "platform/services/service_hub.h"
#include "support/test_world.h"

namespace {
using namespace ls;
using game::RewardedAdsManager;

// Plain pointers into objects held by the test world, so a Shop must not be used after its world
// is gone.
struct Shop {
    GameObject* store;
    GameObject* panel;
    RewardedAdsManager* ads;
};

// The balance starts at 20 and the panel hidden, so a payment shows up as both a new total and a
// visible panel. The store and the panel are wired before time runs, so the manager has them from
// its start.
Shop makeShop(test::TestWorld& tw) {
    Shop s;
    s.store = tw.create("GameManager");
    s.store->addComponent<game::gamemanager>()->setcoin(20);
    s.panel = tw.create("CoinsAdded");
    s.panel->setActive(false);
    auto* host = tw.create("RewardedAds");
    s.ads = host->addComponent<RewardedAdsManager>();
    s.ads->gamemanager = s.store;
    s.ads->coinsAddedPanel = s.panel;
    tw.simulate(1); // start: listener, initialise, the service answers
    return s;
}

struct Case {
    const char* name;
    const char* policy;
    const char* button;
    bool otherPlacement; // the default placement instead of PlacementID
    // The total balance, not the gain: 120 is the starting 20 plus a payment of 100.
    int coinsAfter;
    bool panel;
};

class RewardedAds : public ::testing::TestWithParam<Case> {};

TEST_P(RewardedAds, PayOnlyForACarcoinVideoWatchedToTheEnd) {
    const auto& c = GetParam();
    test::TestWorld tw([&](EngineOptions& o) { o.adsPolicy = c.policy; });
    Shop shop = makeShop(tw);
    if (c.otherPlacement) {
        // This call takes no button name, so the field is set by hand. With "carcoin" set and the
        // video finished, only the placement can be the reason for not paying.
        shop.ads->buttonType = c.button;
        shop.ads->DisplayInterstitial();
    } else {
        shop.ads->ShowRewardedAd(c.button);
        EXPECT_TRUE(tw.tracedLog("Showing Ad: Rewarded_Android"));
    }
    EXPECT_EQ(shop.ads->buttonType, c.button);
    // The answer delay, the video, then one frame for the finish.
    tw.simulate(Services::settings().adDelay + RewardedVideoService::kVideoSeconds + 0.1f);
    auto* gm = shop.store->getComponent<game::gamemanager>();
    EXPECT_EQ(gm->getcoin(), c.coinsAfter) << c.name;
    EXPECT_EQ(shop.panel->activeSelf(), c.panel) << c.name;
    if (c.panel) {
        // The panel opened up to about 0.1 s ago. After 3.8 s it has been up for 3.9 s at most,
        // and 0.3 s later for at least 4.1 s, so the two checks lie on either side of 4 s.
        tw.simulate(3.8f);
        EXPECT_TRUE(shop.panel->activeSelf());
        tw.simulate(0.3f);
        EXPECT_FALSE(shop.panel->activeSelf()); // 4 s in all
    }
    tw.simulate(30); // nothing more arrives later
    EXPECT_EQ(gm->getcoin(), c.coinsAfter) << c.name;
}

// Each row after the first changes one condition of the paying case. The name becomes part of the
// test name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAds,
    ::testing::Values(Case{"carcoinFinished", "finish", "carcoin", false, 120, true},
                      Case{"carcoinSkipped", "skip", "carcoin", false, 20, false},
                      Case{"carcoinFailed", "fail", "carcoin", false, 20, false},
                      Case{"carcoinUnfilled", "unfilled", "carcoin", false, 20, false},
                      Case{"neverAnswers", "silent", "carcoin", false, 20, false},
                      Case{"otherPlacement", "finish", "carcoin", true, 20, false},
                      Case{"doublecoinPaysNoShopCoins", "finish", "doublecoin", false, 20, false},
                      Case{"unknownButton", "finish", "gems", false, 20, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardedAdsManager, TheLastRequestIsPaidOnceAndTheVideoReloads) {
    test::TestWorld tw([](EngineOptions& o) { o.adsPolicy = "finish"; });
    Shop shop = makeShop(tw);
    shop.ads->ShowRewardedAd("doublecoin");
    // The button is read when the video finishes, not when it is requested, so this video pays 100
    // although "doublecoin" started it.
    shop.ads->buttonType = "carcoin"; // a later press before the finish: it decides
    tw.simulate(RewardedVideoService::kVideoSeconds + 1);
    EXPECT_EQ(shop.store->getComponent<game::gamemanager>()->getcoin(), 120);
    EXPECT_TRUE(tw.tracedLog("Rewarded ad completed: Rewarded_Android"));
    bool reloaded = false;
    for (auto& r : tw.traced("ads"))
        if (r["op"] == "rewarded.load" && r["detail"] == "Rewarded_Android") reloaded = true;
    EXPECT_TRUE(reloaded);
}

TEST(RewardedAdsManager, ADestroyedManagerHearsNoMore) {
    test::TestWorld tw([](EngineOptions& o) { o.adsPolicy = "finish"; });
    Shop shop = makeShop(tw);
    shop.ads->ShowRewardedAd("carcoin");
    // Destroyed while its video is playing: the finish still comes, but must not reach the
    // manager, and the balance stays 20.
    tw.world().destroy(&shop.ads->gameObject());
    tw.simulate(RewardedVideoService::kVideoSeconds + 1);
    EXPECT_EQ(shop.store->getComponent<game::gamemanager>()->getcoin(), 20);
}

TEST(RewardedAdsManager, AMissingStoreIsAnErrorNotACrash) {
    test::TestWorld tw([](EngineOptions& o) { o.adsPolicy = "finish"; });
    auto* ads = tw.create("RewardedAds")->addComponent<RewardedAdsManager>();
    tw.simulate(1);
    // Keeps the expected error out of the output; it is still traced, and the count below relies
    // on that. The setting is global, so it is switched back afterwards.
    Log::setQuiet(true);
    ads->ShowRewardedAd("carcoin");
    tw.simulate(RewardedVideoService::kVideoSeconds + 1);
    Log::setQuiet(false);
    int errors = 0;
    for (auto& r : tw.traced("log"))
        if (r["level"] == "error" &&
            r["msg"].get<std::string>().find("'gamemanager'") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

} // namespace

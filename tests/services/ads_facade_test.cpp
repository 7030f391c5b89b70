/*
 * Runs the ads facade inside a two-scene game and judges it from outside. Each test picks an ads
 * policy and a store or non-store build flag, lets simulated time pass so the facade can start and
 * the services can answer, then calls the facade or its script. Results are read from the trace
 * records, the traced log lines and the state of the global services. The facade is reached
 * through a static instance, so a test has to simulate first and use it only while its run is
 * alive.
 */
#include "services/ads_manager_new.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/review_quota.h"
#include "platform/services/service_hub.h"
#include "services/mobile_ads_script.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace {
using namespace ls;
using game::AdsManagerNew;
using game::MobileAdsScript;

const char* kMenu = R"({"name": "menu", "objects": [
    {"name": "AdManager", "components": [{"type": "AdsManagerNew"}, {"type": "MobileAdsScript"}]},
    {"name": "Review", "components": [{"type": "IARManager"}]}]})";
const char* kLevel = R"({"name": "level", "objects": [{"name": "Floor"}]})";

// A run that starts on the menu with the facade, under a policy and a build flag.
struct FacadeRun {
    // The order of the scenes fixes their indices: the menu is 0 and the level is 1, as the
    // loadScene calls below expect. Declared before the world, the assets are destroyed after it,
    // so the files outlast their user.
    test::TempAssets assets{{kMenu, kLevel}};
    std::unique_ptr<test::TestWorld> tw;
    FacadeRun(const char* policy, bool store) {
        // The settings file has to be written before the world is built, because the options only
        // carry its path. That is why the world is a pointer filled in the constructor body and
        // not a plain member.
        std::string settings = assets.write("settings.json", std::string("{\"isPlayStore\": ") +
                                                                 (store ? "true" : "false") + "}");
        tw = std::make_unique<test::TestWorld>([&](EngineOptions& o) {
            o.assetRoot = assets.root;
            o.noFirstScene = false;
            o.adsPolicy = policy;
            o.settingsPath = settings;
        });
    }
    // Counts over the whole run so far, including the requests made at start. Tests that care
    // about one action take a count before it and compare.
    int ads(const std::string& op) const {
        int n = 0;
        for (auto& r : tw->traced("ads"))
            if (r["op"] == op) ++n;
        return n;
    }
    // The script sits on the same object as the facade. There is no null check here, so call it
    // only once the facade has started.
    MobileAdsScript* script() const {
        return AdsManagerNew::instance->getComponent<MobileAdsScript>();
    }
};

TEST(AdsFacade, StoreBuildFallsBackToTheDefaultPlacementWhenNothingIsLoaded) {
    FacadeRun run("unfilled", true);
    run.tw->simulate(1);
    ASSERT_TRUE(AdsManagerNew::instance);
    EXPECT_TRUE(AdsManagerNew::instance->isPlayStore);
    EXPECT_TRUE(run.tw->tracedLog("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(
        run.tw->tracedLog("HandleInterstitialFailedToLoad event received with message: No fill"));
    // Start has already requested one of each, so the baseline is taken after the first second and
    // before the show.
    int banners = run.ads("banner.create"), interstitials = run.ads("interstitial.create");
    AdsManagerNew::instance->showInterstitial();
    EXPECT_TRUE(run.tw->tracedLog("Interstitial is not ready yet"));
    // The detail is compared as well as the operation, since a rewarded show of another placement
    // would not be the fallback.
    bool fallback = false;
    for (auto& r : run.tw->traced("ads"))
        if (r["op"] == "rewarded.show" && r["detail"] == RewardedVideoService::kDefaultPlacement)
            fallback = true;
    EXPECT_TRUE(fallback);
    // A fresh banner and interstitial right after every show.
    EXPECT_EQ(run.ads("banner.create"), banners + 1);
    EXPECT_EQ(run.ads("interstitial.create"), interstitials + 1);
}

TEST(AdsFacade, StoreBuildHidesTheBannerDuringAnInterstitial) {
    FacadeRun run("finish", true);
    run.tw->simulate(1);
    auto* script = run.script();
    ASSERT_TRUE(script->bannerView && script->bannerView->onScreen());
    ASSERT_TRUE(script->interstitial && script->interstitial->isLoaded());
    // Showing the interstitial puts a new banner into the script, so the old one is kept here.
    // Reading script->bannerView after the call would test the wrong banner.
    auto shownBanner = script->bannerView;
    AdsManagerNew::instance->showInterstitial();
    EXPECT_FALSE(shownBanner->isVisible());
    EXPECT_EQ(Services::overlay().kind(), AdScreenKind::Interstitial);
    EXPECT_TRUE(run.tw->tracedLog("HandleInterstitialOpened event received"));
    run.tw->simulate(1); // the new banner loads while the interstitial is up
    // The replacement banner has had a second to load by now, yet it may not appear until the
    // interstitial is closed.
    EXPECT_TRUE(Services::mobileAds().bannersOnScreen().empty());
    run.tw->simulate(AdOverlay::kCloseDelaySeconds); // closed as soon as it can be
    EXPECT_FALSE(Services::adPlaying());
    EXPECT_TRUE(run.tw->tracedLog("HandleInterstitialClosed event received"));
    EXPECT_TRUE(script->bannerView->isVisible());
    // Exactly one: the replacement is shown and the hidden banner does not come back beside it.
    EXPECT_EQ(Services::mobileAds().bannersOnScreen().size(), 1u);
}

TEST(AdsFacade, NonStoreBuildUsesTheSecondNetworkAndNoBannerOrReview) {
    FacadeRun run("finish", false);
    run.tw->simulate(1);
    ASSERT_TRUE(AdsManagerNew::instance);
    EXPECT_FALSE(AdsManagerNew::instance->isPlayStore);
    EXPECT_TRUE(Services::locationInterstitials().hasInterstitial());
    AdsManagerNew::instance->showInterstitial();
    EXPECT_EQ(run.ads("location.show"), 1);
    EXPECT_EQ(Services::overlay().kind(), AdScreenKind::Interstitial);
    // Five more seconds give a late banner or review request time to show up before the counts are
    // required to be zero.
    run.tw->simulate(5);
    EXPECT_EQ(run.ads("banner.create"), 0);
    EXPECT_EQ(run.ads("review.request"), 0);
    EXPECT_TRUE(run.tw->traced("analytics").empty());
}

TEST(AdsFacade, StoreBuildAsksForAReviewWhenTheScenesStart) {
    // Both policies must get as far as the request and its analytics event. Only the launch
    // differs: under "fail" the request yields nothing to launch.
    struct Case {
        const char* policy;
        bool launched;
    } cases[] = {{"finish", true}, {"fail", false}};
    for (auto& c : cases) {
        FacadeRun run(c.policy, true);
        // Stored before the first simulated step, so the run count is in place by the time the
        // review is requested.
        Prefs::setInt(ReviewQuota::kRunsKey, 2); // past the first run: under the store's quota
        // The flow is checked in two halves: after 0.6 s the request has gone out, after 1.2 s the
        // launch has happened if there is one.
        run.tw->simulate(0.6f);
        auto events = run.tw->traced("analytics");
        ASSERT_EQ(events.size(), 1u) << c.policy;
        EXPECT_EQ(events[0]["name"], "reviewOpened");
        EXPECT_EQ(run.ads("review.request"), 1);
        run.tw->simulate(0.6f);
        EXPECT_EQ(run.ads("review.launch"), c.launched ? 1 : 0) << c.policy;
        if (c.launched) {
            EXPECT_TRUE(AdsManagerNew::instance->_playReviewInfo);
        }
        // Whatever the outcome, the review info must be released and no dialog left open.
        run.tw->simulate(3);
        EXPECT_FALSE(AdsManagerNew::instance->_playReviewInfo);
        EXPECT_FALSE(Services::adPlaying());
    }
}

TEST(AdsFacade, SurvivesSceneLoadsAndACopyRemovesItself) {
    FacadeRun run("finish", true);
    run.tw->simulate(1);
    // Kept only to compare identity: an equal address after each load means the same facade is
    // still in charge.
    AdsManagerNew* first = AdsManagerNew::instance.get();
    int banners = run.ads("banner.create");
    // The level has no facade of its own, so an instance found after this load can only be the one
    // from the menu.
    sceneManager().loadScene(1);
    run.tw->simulate(1);
    EXPECT_EQ(AdsManagerNew::instance.get(), first);
    sceneManager().loadScene(0); // the menu again, with its own facade
    run.tw->simulate(1);
    EXPECT_EQ(AdsManagerNew::instance.get(), first);
    EXPECT_EQ(run.tw->world().findObjectsOfType<AdsManagerNew>().size(), 1u);
    EXPECT_EQ(run.ads("banner.create"), banners + 1); // the copy asked once, then went
    // The extra banner request of the copy must not leave a second banner on screen.
    EXPECT_EQ(Services::mobileAds().bannersOnScreen().size(), 1u);
}

TEST(AdsFacade, TopBannerCallsChangeNothing) {
    FacadeRun run("finish", true);
    run.tw->simulate(1);
    // The total of all ads records is compared, so a request of whatever kind made by the two
    // calls would be noticed.
    size_t traced = run.tw->traced("ads").size();
    AdsManagerNew::instance->ShowTopBanner();
    AdsManagerNew::instance->HideTopBanner();
    EXPECT_EQ(run.tw->traced("ads").size(), traced);
    EXPECT_EQ(Services::mobileAds().bannersOnScreen().size(), 1u);
}

TEST(AdsFacade, ADeadNetworkChangesNothing) {
    FacadeRun run("silent", true);
    run.tw->simulate(1);
    AdsManagerNew::instance->showInterstitial();
    // This policy reports neither success nor failure, so the long wait shows that nothing opens
    // by itself while the answers are missing.
    run.tw->simulate(30);
    EXPECT_FALSE(Services::adPlaying());
    EXPECT_TRUE(Services::mobileAds().bannersOnScreen().empty());
    EXPECT_FALSE(run.tw->tracedLog("HandleAdLoaded event received"));
    EXPECT_TRUE(AdsManagerNew::instance); // the review waits, harmlessly
}

TEST(MobileAdsScript, TheAdRequestAndTheNetworkVideo) {
    FacadeRun run("finish", true);
    run.tw->simulate(3); // past the review dialog of the menu
    auto* script = run.script();
    AdRequest r = script->CreateAdRequest();
    EXPECT_EQ(r.testDevices,
              (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(r.keywords, (std::vector<std::string>{"game"}));
    EXPECT_EQ(r.gender, AdRequest::Gender::Male);
    // An assertion that stops the test, because the lines below dereference the birthday.
    ASSERT_TRUE(r.birthday);
    EXPECT_EQ(r.birthday->year, 1985);
    EXPECT_EQ(r.birthday->month, 1);
    EXPECT_EQ(r.birthday->day, 1);
    EXPECT_EQ(r.childDirected, false);
    EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
    EXPECT_EQ(script->bannerID, Services::settings().bannerId);
    EXPECT_EQ(script->bannerView->position(), AdPosition::Bottom);

    // Shown before it was requested, the video must only log that it is not ready. The request and
    // a second of waiting then make the same call succeed.
    script->ShowRewardBasedVideo();
    EXPECT_TRUE(run.tw->tracedLog("Reward based video ad is not ready yet"));
    script->RequestRewardBasedVideo();
    run.tw->simulate(1);
    EXPECT_TRUE(run.tw->tracedLog("HandleRewardBasedVideoLoaded event received"));
    script->ShowRewardBasedVideo();
    // The video length plus a second covers opening, start, reward and close. The loop checks that
    // each line was logged, not their order.
    run.tw->simulate(RewardedVideoService::kVideoSeconds + 1);
    for (const char* line : {"HandleRewardBasedVideoOpened event received",
                             "HandleRewardBasedVideoStarted event received",
                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                             "HandleRewardBasedVideoClosed event received"})
        EXPECT_TRUE(run.tw->tracedLog(line)) << line;
}

} // namespace

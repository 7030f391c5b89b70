// The simulated services, headless: what each policy answers, and when.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/input/input.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "platform/services/review_manager.h"
#include "platform/services/review_quota.h"
#include "platform/services/service_hub.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

namespace {
using namespace ls;

// Makes the option callback that a TestWorld applies when it is built. The lambda keeps the
// pointer and not a copy of the text, so pass a string literal or something else that outlives the
// world.
std::function<void(EngineOptions&)> policy(const char* p) {
    return [p](EngineOptions& o) { o.adsPolicy = p; };
}

// Writes down each callback as a line such as "finish P 2", so that a test can look for it by
// text. Results are stored as their enum numbers, and the message of an error is dropped.
struct Recorder : RewardedVideoListener {
    std::vector<std::string> events;
    void onAdReady(const std::string& p) override { events.push_back("ready " + p); }
    void onAdError(const std::string&) override { events.push_back("error"); }
    void onAdStart(const std::string& p) override { events.push_back("start " + p); }
    void onAdFinish(const std::string& p, FinishResult r) override {
        events.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
    }
    void onShowComplete(const std::string& p, ShowCompletion s) override {
        events.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }
    // Matches the whole line and not a part of it; "finish P" alone is not found.
    bool saw(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
};

// What one policy should lead to. The two results are numbered differently: a watched video is
// finish 2 and complete 1, a skipped one finish 1 and complete 0, a failed one finish 0 and
// complete 2.
struct RewardedCase {
    const char* policy;
    bool ready;
    int finish;   // -1: no answer at all
    int complete; // show-complete state
    bool started;
};

class RewardedVideoPolicy : public ::testing::TestWithParam<RewardedCase> {};

// Takes a video through its whole life: initialize, wait for the service, show, look one second
// in, then wait past the end. The callback given to show() and the listener must report the same
// result.
TEST_P(RewardedVideoPolicy, AnswersAsThePolicySays) {
    const auto& c = GetParam();
    test::TestWorld tw(policy(c.policy));
    auto& rv = Services::rewardedVideo();
    Recorder rec;
    rv.addListener(&rec);
    rv.initialize("game-1", false);
    EXPECT_FALSE(rv.isReady()); // nothing is ready before the service answers
    tw.simulate(1);
    EXPECT_EQ(rv.isReady("P"), c.ready);
    // Stays -1 if the callback does not run, which is what the "silent" case expects.
    int callbackResult = -1;
    rv.show("P", [&](FinishResult r) { callbackResult = static_cast<int>(r); });
    tw.simulate(1);
    // One second in, a started video is still running. A failed or silent one must not count as
    // playing.
    EXPECT_EQ(Services::adPlaying(), c.started);
    // One second more than the length of the video, so it has ended by itself.
    tw.simulate(RewardedVideoService::kVideoSeconds + 1);
    EXPECT_FALSE(Services::adPlaying());
    EXPECT_EQ(callbackResult, c.finish);
    EXPECT_EQ(rec.saw("start P"), c.started);
    if (c.finish >= 0) {
        EXPECT_TRUE(rec.saw("finish P " + std::to_string(c.finish)));
        EXPECT_TRUE(rec.saw("complete P " + std::to_string(c.complete)));
    } else {
        // Silent means no event of any kind, not even an error, so a game that waits for one has
        // to cope without it.
        EXPECT_TRUE(rec.events.empty());
    }
    // The service holds a pointer to the listener, and rec is destroyed before tw, so it must be
    // taken off the list first.
    rv.removeListener(&rec);
    // Even a policy that gives no answer leaves its requests in the trace.
    EXPECT_FALSE(tw.traced("ads").empty());
}

INSTANTIATE_TEST_SUITE_P(Policies, RewardedVideoPolicy,
                         ::testing::Values(RewardedCase{"finish", true, 2, 1, true},
                                           RewardedCase{"skip", true, 1, 0, true},
                                           RewardedCase{"fail", false, 0, 2, false},
                                           RewardedCase{"unfilled", false, 0, 2, false},
                                           RewardedCase{"silent", false, -1, -1, false}),
                         [](const auto& info) { return std::string(info.param.policy); });

TEST(RewardedVideo, ARemovedListenerHearsNothing) {
    test::TestWorld tw(policy("finish"));
    auto& rv = Services::rewardedVideo();
    Recorder kept, removed;
    rv.addListener(&kept);
    rv.addListener(&removed);
    rv.initialize("g", false);
    tw.simulate(1);
    rv.show("P");
    // Removed while the video is running: who hears the end is settled when it comes, not when
    // show() is called.
    rv.removeListener(&removed);
    tw.simulate(RewardedVideoService::kVideoSeconds + 2);
    EXPECT_TRUE(kept.saw("finish P 2"));
    EXPECT_FALSE(removed.saw("finish P 2"));
    rv.removeListener(&kept);
}

TEST(RewardedVideo, ASecondShowWhileOneRunsFails) {
    test::TestWorld tw(policy("finish"));
    auto& rv = Services::rewardedVideo();
    rv.initialize("g", false);
    tw.simulate(1);
    std::vector<int> results;
    rv.show("A", [&](FinishResult r) { results.push_back(static_cast<int>(r)); });
    rv.show("B", [&](FinishResult r) { results.push_back(static_cast<int>(r)); });
    tw.simulate(RewardedVideoService::kVideoSeconds + 2);
    // The order shows the timing: B's failure (0) is recorded before A's finish (2), although A
    // was asked for first.
    EXPECT_EQ(results, (std::vector<int>{0, 2})); // B fails at once, A plays to the end
}

// An empty failure means that no message is expected, either because the ad loads or because no
// answer comes; loads tells the two apart.
struct MobileCase {
    const char* policy;
    bool loads;
    const char* failure;
};

class MobileAdsPolicy : public ::testing::TestWithParam<MobileCase> {};

// Asks for a banner and an interstitial under one policy and compares the full list of answers, so
// an extra or repeated one fails too.
TEST_P(MobileAdsPolicy, BannerAndInterstitialLoadOrFailWithAMessage) {
    const auto& c = GetParam();
    test::TestWorld tw(policy(c.policy));
    auto banner = Services::mobileAds().createBanner("b", AdSize::banner(), AdPosition::Bottom);
    auto inter = Services::mobileAds().createInterstitial("i");
    std::vector<std::string> seen;
    // All handlers are connected before loadAd(), so no answer can be missed.
    banner->onAdLoaded.connect([&] { seen.push_back("banner loaded"); });
    banner->onAdFailedToLoad.connect([&](const std::string& m) { seen.push_back("banner " + m); });
    inter->onAdLoaded.connect([&] { seen.push_back("inter loaded"); });
    inter->onAdFailedToLoad.connect([&](const std::string& m) { seen.push_back("inter " + m); });
    banner->loadAd(AdRequest::Builder().build());
    inter->loadAd(AdRequest::Builder().build());
    tw.simulate(1);
    EXPECT_EQ(banner->isLoaded(), c.loads);
    EXPECT_EQ(inter->isLoaded(), c.loads);
    // A loaded banner goes on screen by itself; nothing here calls show() on it.
    EXPECT_EQ(banner->onScreen(), c.loads);
    // The answers come in the order of the requests, banner first. For "silent" the list stays
    // empty.
    std::vector<std::string> expected;
    if (c.loads)
        expected = {"banner loaded", "inter loaded"};
    else if (*c.failure)
        expected = {std::string("banner ") + c.failure, std::string("inter ") + c.failure};
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Policies, MobileAdsPolicy,
                         ::testing::Values(MobileCase{"finish", true, ""},
                                           MobileCase{"skip", true, ""},
                                           MobileCase{"fail", false, "Network Error"},
                                           MobileCase{"unfilled", false, "No fill"},
                                           MobileCase{"silent", false, ""}),
                         [](const auto& info) { return std::string(info.param.policy); });

TEST(MobileAds, AnInterstitialCoversBannersAndClosesItself) {
    test::TestWorld tw(policy("finish"));
    auto banner = Services::mobileAds().createBanner("b", AdSize::banner(), AdPosition::Bottom);
    auto inter = Services::mobileAds().createInterstitial("i");
    int opened = 0, closed = 0;
    inter->onAdOpening.connect([&] { ++opened; });
    inter->onAdClosed.connect([&] { ++closed; });
    banner->loadAd(AdRequest::Builder().build());
    inter->loadAd(AdRequest::Builder().build());
    tw.simulate(1);
    // Opening is reported inside show() itself, as the count is checked with no time passing in
    // between.
    inter->show();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Services::adPlaying());
    EXPECT_FALSE(banner->onScreen());
    // Showing uses up the loaded ad; another show needs another loadAd().
    EXPECT_FALSE(inter->isLoaded()); // each load shows once
    inter->destroy(); // a new request replaces it while it shows: the show still ends
    // Headless, the interstitial closes itself as soon as its close delay is over. The extra 0.1
    // second takes the clock past that moment.
    tw.simulate(AdOverlay::kCloseDelaySeconds + 0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Services::adPlaying());
    // The banner was merely covered: it comes back without being loaded again.
    EXPECT_TRUE(banner->onScreen());
    inter->show(); // spent and destroyed: nothing
    EXPECT_FALSE(Services::adPlaying());
}

TEST(MobileAds, ADestroyedBannerGetsNoAnswer) {
    test::TestWorld tw(policy("finish"));
    auto banner = Services::mobileAds().createBanner("b", AdSize::banner(), AdPosition::Bottom);
    bool loaded = false;
    banner->onAdLoaded.connect([&] { loaded = true; });
    banner->loadAd(AdRequest::Builder().build());
    // Destroyed while the request is still waiting for its answer, which must then be dropped.
    banner->destroy();
    tw.simulate(1);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(Services::mobileAds().bannersOnScreen().empty());
}

// A skipped video still reports that it closed, but gives no reward. A game should therefore pay
// out on onAdRewarded and not on onAdClosed.
TEST(MobileAds, TheRewardedVideoPaysOnlyWhenWatched) {
    struct Case {
        const char* policy;
        int rewarded;
    } cases[] = {{"finish", 1}, {"skip", 0}};
    for (auto& c : cases) {
        test::TestWorld tw(policy(c.policy));
        auto& v = Services::mobileAds().rewardBasedVideo();
        int rewarded = 0, closed = 0;
        v.onAdRewarded.connect([&](const Reward& r) {
            EXPECT_GT(r.amount, 0);
            ++rewarded;
        });
        v.onAdClosed.connect([&] { ++closed; });
        v.loadAd(AdRequest::Builder().build(), "unit");
        tw.simulate(1);
        v.show();
        // Long enough for the "finish" policy to play the whole video; the "skip" policy has ended
        // it by then as well.
        tw.simulate(RewardedVideoService::kVideoSeconds + 1);
        EXPECT_EQ(rewarded, c.rewarded) << c.policy;
        EXPECT_EQ(closed, 1) << c.policy;
    }
}

TEST(MobileAds, APressOnTheBannerIsTakenAndOpensIt) {
    test::TestWorld tw(policy("finish"));
    auto banner = Services::mobileAds().createBanner("b", AdSize::banner(), AdPosition::Bottom);
    std::vector<std::string> seen;
    banner->onAdOpening.connect([&] { seen.push_back("opening"); });
    banner->onAdLeavingApplication.connect([&] { seen.push_back("leaving"); });
    banner->onAdClosed.connect([&] { seen.push_back("closed"); });
    banner->loadAd(AdRequest::Builder().build());
    tw.simulate(1);
    // The press is made in a separate InputState and given straight to handleInput(), so the
    // result does not depend on the world's own input.
    InputState in;
    in.screenSize = {540, 960};
    Rect r = banner->rect(in.screenSize);
    // The origin is at the bottom left, so a banner at the bottom starts at y 0. The press lands
    // one pixel inside its corner.
    EXPECT_FLOAT_EQ(r.y, 0); // bottom
    in.press({r.x + 1, r.y + 1});
    Services::mobileAds().handleInput(in);
    // Marks the press as used, so that game code checking this flag does not act on it as well.
    EXPECT_TRUE(in.pointerTakenByUi);
    tw.simulate(1);
    // A press pretends to leave for the advertiser and come back, in this order, within the second
    // simulated above.
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "leaving", "closed"}));
}

// Uses the network without naming a location, so events arrive under "Default". All of them go
// into one list, which checks both their number and their order.
TEST(LocationInterstitials, CacheShowAndFail) {
    test::TestWorld tw(policy("finish"));
    auto& net = Services::locationInterstitials();
    std::vector<std::string> seen;
    net.didCache.connect([&](const std::string& l) { seen.push_back("cache " + l); });
    net.didFail.connect(
        [&](const std::string& l, const std::string& m) { seen.push_back("fail " + l + " " + m); });
    net.didDismiss.connect([&](const std::string& l) { seen.push_back("dismiss " + l); });
    // Fails at once instead of loading an ad by itself; the caller has to cache one first.
    net.showInterstitial(); // nothing cached yet
    net.cacheInterstitial();
    net.cacheInterstitial(); // asked twice: cached once
    tw.simulate(1);
    EXPECT_TRUE(net.hasInterstitial());
    net.showInterstitial();
    EXPECT_TRUE(Services::adPlaying());
    // As with the other interstitials, showing spends the cached ad.
    EXPECT_FALSE(net.hasInterstitial());
    tw.simulate(AdOverlay::kCloseDelaySeconds + 0.1f); // closed as soon as it can be
    EXPECT_EQ(seen, (std::vector<std::string>{"fail Default no ad cached", "cache Default",
                                              "dismiss Default"}));
}

// A review takes two steps: requestReviewFlow() yields an info object, and launchReviewFlow() uses
// it. The "unfilled" policy answers like "finish" here, as it concerns ads and not reviews.
TEST(Review, RequestAndLaunchFollowThePolicy) {
    struct Case {
        const char* policy;
        bool answers;
        ReviewError request;
        bool dialog;
    } cases[] = {{"finish", true, ReviewError::NoError, true},
                 {"unfilled", true, ReviewError::NoError, true},
                 {"fail", true, ReviewError::ServiceUnavailable, false},
                 {"silent", false, ReviewError::NoError, false}};
    for (auto& c : cases) {
        test::TestWorld tw(policy(c.policy));
        ReviewManager manager;
        auto request = manager.requestReviewFlow();
        tw.simulate(1);
        ASSERT_EQ(request->isDone(), c.answers) << c.policy;
        // With no answer there is no result to look at, so the case ends here.
        if (!c.answers) continue;
        EXPECT_EQ(request->error(), c.request) << c.policy;
        // The info is there exactly when the request went well.
        EXPECT_EQ(request->info() != nullptr, c.request == ReviewError::NoError);
        if (!c.dialog) continue;
        Prefs::setInt(ReviewQuota::kRunsKey, 2); // not the first run: under the quota
        auto launch = manager.launchReviewFlow(request->info());
        // After 0.6 seconds the prompt is up; within the next 2 it closes itself, and the launch
        // counts as done.
        tw.simulate(0.6f);
        EXPECT_EQ(Services::overlay().kind(), AdScreenKind::Review) << c.policy;
        tw.simulate(2);
        EXPECT_TRUE(launch->isDone());
        EXPECT_EQ(launch->error(), ReviewError::NoError);
        EXPECT_FALSE(Services::adPlaying());
    }
    test::TestWorld tw(policy("finish"));
    // The manager is a temporary and is gone before time moves on, so the launch must be able to
    // finish without it. A null info is answered with an error, not a crash.
    auto launch = ReviewManager().launchReviewFlow(nullptr);
    tw.simulate(1);
    EXPECT_EQ(launch->error(), ReviewError::InvalidRequest);
}

// Fixes the clock and sets the stored run count and time of the last prompt, then checks whether
// the prompt comes up. A launch held back by the quota still reports success, so a caller cannot
// tell from the result whether the player saw anything.
TEST(Review, TheStoresQuotaShowsNothingInTheFirstRunAndOncePerPeriod) {
    struct Case {
        const char* what;
        int runs;
        const char* lastShown; // "" never; else seconds before now
        bool dialog;
    };
    // A day is 86400 seconds, and 31 days are 2678400. A time in the future, left by a clock set
    // back, counts as recent and blocks; a record that is not a number counts as none.
    const Case cases[] = {
        {"the first run", 1, "", false},        {"the second run", 2, "", true},
        {"shown a day ago", 5, "86400", false}, {"shown 31 days ago", 5, "2678400", true},
        {"a clock set back", 5, "-100", false}, {"an unreadable record", 5, "x", true},
    };
    const int64_t now = 1'800'000'000;
    // The clock is shared by the whole program, so the real one is kept and put back after the
    // loop. The loop uses EXPECT and not ASSERT, so a failed check does not skip that step.
    auto wallClock = ReviewQuota::clock();
    ReviewQuota::clock() = [now] { return now; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld tw(policy("finish"));
        Prefs::setInt(ReviewQuota::kRunsKey, c.runs);
        std::string last = c.lastShown;
        // Turns an age into the stored time: 86400 becomes 1799913600, and -100 becomes
        // 1800000100, which lies ahead of now. The "x" is stored as it stands.
        if (!last.empty() && last != "x") last = std::to_string(now - std::stoll(last));
        if (!last.empty()) Prefs::setString(ReviewQuota::kLastShownKey, last);
        ReviewManager manager;
        auto launch = manager.launchReviewFlow(std::make_shared<ReviewInfo>());
        tw.simulate(0.6f);
        EXPECT_EQ(Services::overlay().kind() == AdScreenKind::Review, c.dialog);
        tw.simulate(2);
        EXPECT_TRUE(launch->isDone());
        EXPECT_EQ(launch->error(), ReviewError::NoError) << "under the quota it still goes well";
        // The time is written just when the prompt was shown. Writing it for a launch that was
        // held back would push the next prompt further away.
        EXPECT_EQ(Prefs::getString(ReviewQuota::kLastShownKey) == std::to_string(now), c.dialog);
    }
    ReviewQuota::clock() = wallClock;
}

TEST(Analytics, EventsGoToTheTraceAndTheEventTable) {
    {
        // This world has its own block so that it is gone before the second one is built.
        test::TestWorld tw;
        Analytics::customEvent("menuEnabled");
        // The trailing space is deliberate: names must be kept exactly as given, not trimmed.
        Analytics::customEvent("Cookie Game ");
        auto traced = tw.traced("analytics");
        ASSERT_EQ(traced.size(), 2u);
        EXPECT_EQ(traced[1]["name"], "Cookie Game ");
        EXPECT_EQ(Services::hub().analytics.memoryEvents(),
                  (std::vector<std::string>{"menuEnabled", "Cookie Game "}));
    }
    // Declared before tw and so destroyed after it, because the world's database lies in this
    // folder.
    test::TempAssets dir({});
    std::string db = dir.root + "/prefs.sqlite3";
    test::TestWorld tw([&](EngineOptions& o) { o.prefsPath = db; });
    Analytics::customEvent("reviewOpened");
    // The query needs the raw SQLite connection, which just this kind of store has; the cast gives
    // null for any other.
    auto* store = dynamic_cast<SqlitePrefsStore*>(tw.engine().context().prefs);
    ASSERT_NE(store, nullptr);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store->database(), "SELECT name FROM analytics_events", -1, &st,
                                 nullptr),
              SQLITE_OK);
    // One row and then SQLITE_DONE: the event was written exactly once, and none came over from
    // the first world.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is valid until the next step, so it is compared before
    // stepping on.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "reviewOpened");
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // SQLite will not fully close a database with open statements, so this must come before the
    // world goes away.
    sqlite3_finalize(st);
}

TEST(Overlay, TheBannerIsDrawnMarkedIntoList100) {
    test::TestWorld tw(policy("finish"));
    auto banner = Services::mobileAds().createBanner("b", AdSize::banner(), AdPosition::Bottom);
    banner->loadAd(AdRequest::Builder().build());
    tw.simulate(1);
    // Reads the list afresh at each call, since its content changes from frame to frame.
    auto texts = [] {
        std::vector<std::string> out;
        for (auto& it : Draw2D::screen(100).items)
            if (it.kind == Draw2DItem::Kind::Text) out.push_back(it.text);
        return out;
    };
    // Must stop the test when it fails, as texts()[0] is read next.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("SIMULATED AD"), std::string::npos);
    banner->hide();
    // The list is filled when a frame is stepped, so the hidden banner is looked for after another
    // step.
    tw.step();
    EXPECT_TRUE(texts().empty());
}

} // namespace

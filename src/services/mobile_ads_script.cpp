/*
 * Turns the facade's calls into banner, interstitial and rewarded-video requests on the mobile-ads
 * network, and writes the network's events to the log. awake settles the ad unit ids, start hooks
 * up the shared rewarded video, and each banner or interstitial request replaces the ad before it,
 * connects the handlers and then loads. Banner and interstitial belong to this script and are
 * destroyed with it; the rewarded video is only borrowed, so its handlers are disconnected one by
 * one in onDestroy.
 */
#include "services/mobile_ads_script.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(MobileAdsScript)

std::string MobileAdsScript::outputMessage;

void MobileAdsScript::reflect(Reflector<MobileAdsScript>& r) {
    r.field("deltaTime", &MobileAdsScript::deltaTime);
    r.field("bannerID", &MobileAdsScript::bannerID);
    r.field("interstitialID", &MobileAdsScript::interstitialID);
    r.field("BannerIDTop", &MobileAdsScript::BannerIDTop);
    r.method("RequestBanner", &MobileAdsScript::RequestBanner);
    r.method("RequestInterstitial", &MobileAdsScript::RequestInterstitial);
    r.method("ShowInterstitial", &MobileAdsScript::ShowInterstitial);
    r.method("RequestRewardBasedVideo", &MobileAdsScript::RequestRewardBasedVideo);
    r.method("ShowRewardBasedVideo", &MobileAdsScript::ShowRewardBasedVideo);
}

// Returns the connection id, needed only where the signal outlives the script. The handler is a
// member function pointer, called with whatever arguments the signal passes, so events with and
// without a message share this one path.
template <class S, class H> int MobileAdsScript::subscribe(S& signal, H handler) {
    Ref<MobileAdsScript> self(this);
    // The lambda holds a Ref and tests it on each event, so one that arrives after the script is
    // gone does nothing instead of calling into a dead object.
    return signal.connect([self, handler](auto&&... args) {
        if (self) (self.get()->*handler)(args...);
    });
}

void MobileAdsScript::awake() {
    const Settings& s = Services::settings();
    // An id set in the scene wins; the settings fill only an empty one. It happens in awake so
    // that the ids are ready when AdsManagerNew requests ads from its start.
    if (bannerID.empty()) bannerID = s.bannerId;
    if (interstitialID.empty()) interstitialID = s.interstitialId;
}

void MobileAdsScript::start() {
    Services::locationInterstitials().cacheInterstitial(LocationInterstitials::kDefaultLocation);
    rewardBasedVideo = &Services::mobileAds().rewardBasedVideo();
    auto& v = *rewardBasedVideo;
    // Connects a handler and stores the matching disconnect in one step, so that onDestroy cannot
    // miss one. The stored lambda refers to the network's own signal, which must still exist when
    // it runs.
    auto keep = [this](auto& signal, auto handler) {
        int id = subscribe(signal, handler);
        videoDisconnects_.push_back([&signal, id] { signal.disconnect(id); });
    };
    keep(v.onAdLoaded, &MobileAdsScript::HandleRewardBasedVideoLoaded);
    keep(v.onAdFailedToLoad, &MobileAdsScript::HandleRewardBasedVideoFailedToLoad);
    keep(v.onAdOpening, &MobileAdsScript::HandleRewardBasedVideoOpened);
    keep(v.onAdStarted, &MobileAdsScript::HandleRewardBasedVideoStarted);
    keep(v.onAdRewarded, &MobileAdsScript::HandleRewardBasedVideoRewarded);
    keep(v.onAdClosed, &MobileAdsScript::HandleRewardBasedVideoClosed);
    keep(v.onAdLeavingApplication, &MobileAdsScript::HandleRewardBasedVideoLeftApplication);
    Services::rewardedVideo().initialize(Services::settings().mobileAdsGameId, false);
}

void MobileAdsScript::onDestroy() {
    // Ads belong to this script; the network's video is shared, so only our
    // handlers leave it.
    if (bannerView) bannerView->destroy();
    // The pointers are shared, so letting go of them might not end the ad; destroy does so
    // explicitly.
    if (interstitial) interstitial->destroy();
    for (auto& disconnect : videoDisconnects_)
        disconnect();
    videoDisconnects_.clear();
}

// Banner, interstitial and rewarded video all load with a request built here, so a change to the
// targeting reaches all three.
AdRequest MobileAdsScript::CreateAdRequest() {
    return AdRequest::Builder()
        .addTestDevice(AdRequest::kTestDeviceSimulator)
        .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .addKeyword("game")
        .setGender(AdRequest::Gender::Male)
        .setBirthday(1985, 1, 1)
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void MobileAdsScript::RequestBanner() {
    // One banner at a time: the old one is destroyed before its pointer is replaced, as nothing
    // here could reach it afterwards.
    if (bannerView) bannerView->destroy();
    bannerView = Services::mobileAds().createBanner(bannerID, AdSize::banner(), AdPosition::Bottom);
    auto& b = *bannerView;
    // The ids are dropped because these signals belong to this banner alone, unlike those of the
    // shared video.
    subscribe(b.onAdLoaded, &MobileAdsScript::HandleAdLoaded);
    subscribe(b.onAdFailedToLoad, &MobileAdsScript::HandleAdFailedToLoad);
    subscribe(b.onAdOpening, &MobileAdsScript::HandleAdOpened);
    subscribe(b.onAdClosed, &MobileAdsScript::HandleAdClosed);
    subscribe(b.onAdLeavingApplication, &MobileAdsScript::HandleAdLeftApplication);
    // Loading comes last, so that even an event raised during the call finds its handler
    // connected.
    b.loadAd(CreateAdRequest());
}

void MobileAdsScript::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    // Uses the same order as the banner: destroy the old, create, connect, load.
    interstitial = Services::mobileAds().createInterstitial(interstitialID);
    auto& i = *interstitial;
    subscribe(i.onAdLoaded, &MobileAdsScript::HandleInterstitialLoaded);
    subscribe(i.onAdFailedToLoad, &MobileAdsScript::HandleInterstitialFailedToLoad);
    subscribe(i.onAdOpening, &MobileAdsScript::HandleInterstitialOpened);
    subscribe(i.onAdClosed, &MobileAdsScript::HandleInterstitialClosed);
    subscribe(i.onAdLeavingApplication, &MobileAdsScript::HandleInterstitialLeftApplication);
    i.loadAd(CreateAdRequest());
}

void MobileAdsScript::ShowInterstitial() {
    // Covers both no request so far and a request still loading or failed; each takes the fallback
    // below.
    if (interstitial && interstitial->isLoaded()) {
        // The banner is hidden before the full-screen ad; HandleInterstitialClosed shows it again.
        if (bannerView) bannerView->hide();
        if (bannerViewTop) bannerViewTop->hide();
        interstitial->show();
    } else {
        Services::rewardedVideo().show();
        Log::info("Interstitial is not ready yet");
    }
}

void MobileAdsScript::RequestRewardBasedVideo() {
    // start normally sets the pointer; this covers a call that comes before it.
    if (!rewardBasedVideo) rewardBasedVideo = &Services::mobileAds().rewardBasedVideo();
    rewardBasedVideo->loadAd(CreateAdRequest(), Services::settings().rewardedVideoUnitId);
}

void MobileAdsScript::ShowRewardBasedVideo() {
    // Needs an earlier RequestRewardBasedVideo that has finished loading. Unlike ShowInterstitial
    // it has no fallback and only logs.
    if (rewardBasedVideo && rewardBasedVideo->isLoaded())
        rewardBasedVideo->show();
    else
        Log::info("Reward based video ad is not ready yet");
}

void MobileAdsScript::HandleAdLoaded() {
    Log::info("HandleAdLoaded event received");
}
void MobileAdsScript::HandleAdFailedToLoad(const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void MobileAdsScript::HandleAdOpened() {
    Log::info("HandleAdOpened event received");
}
void MobileAdsScript::HandleAdClosed() {
    Log::info("HandleAdClosed event received");
}
void MobileAdsScript::HandleAdLeftApplication() {
    Log::info("HandleAdLeftApplication event received");
}
void MobileAdsScript::HandleInterstitialLoaded() {
    Log::info("HandleInterstitialLoaded event received");
}
void MobileAdsScript::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void MobileAdsScript::HandleInterstitialOpened() {
    Log::info("HandleInterstitialOpened event received");
}
void MobileAdsScript::HandleInterstitialClosed() {
    // Undoes the hide in ShowInterstitial; the check covers an interstitial used without a banner.
    if (bannerView) bannerView->show();
    Log::info("HandleInterstitialClosed event received");
}
void MobileAdsScript::HandleInterstitialLeftApplication() {
    Log::info("HandleInterstitialLeftApplication event received");
}
void MobileAdsScript::HandleRewardBasedVideoLoaded() {
    Log::info("HandleRewardBasedVideoLoaded event received");
}
void MobileAdsScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void MobileAdsScript::HandleRewardBasedVideoOpened() {
    Log::info("HandleRewardBasedVideoOpened event received");
}
void MobileAdsScript::HandleRewardBasedVideoStarted() {
    Log::info("HandleRewardBasedVideoStarted event received");
}
void MobileAdsScript::HandleRewardBasedVideoClosed() {
    Log::info("HandleRewardBasedVideoClosed event received");
}
void MobileAdsScript::HandleRewardBasedVideoRewarded(const Reward& reward) {
    // The amount as a plain number: 10, or 2.5 when fractional.
    char amount[32];
    // %g keeps six significant digits, so a whole 1234567 would print as 1.23457e+06; %.0f prints
    // it in full. The 1e15 bound keeps that text to 15 digits and a sign, well inside the 32
    // bytes. Infinity fails the bound and NaN the equality, so both go to %g.
    if (reward.amount == std::floor(reward.amount) && std::fabs(reward.amount) < 1e15)
        std::snprintf(amount, sizeof amount, "%.0f", reward.amount);
    else
        std::snprintf(amount, sizeof amount, "%g", reward.amount);
    Log::info("HandleRewardBasedVideoRewarded event received for " + std::string(amount) + " " +
              reward.type);
}
void MobileAdsScript::HandleRewardBasedVideoLeftApplication() {
    Log::info("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace game

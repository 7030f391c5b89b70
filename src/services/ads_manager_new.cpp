/*
 * Routes ad requests to one of two networks by the store flag: the MobileAdsScript on the same
 * object, or the location interstitials. awake claims the shared instance; start, which runs
 * later, keeps that object across scene loads and destroys a duplicate. The review routine is
 * separate: another component starts it, but it keeps its state here.
 */
#include "services/ads_manager_new.h"

#include "platform/core/world.h"
#include "platform/services/analytics.h"
#include "platform/services/service_hub.h"
#include "services/mobile_ads_script.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(AdsManagerNew)

Ref<AdsManagerNew> AdsManagerNew::instance;

void AdsManagerNew::reflect(Reflector<AdsManagerNew>& r) {
    r.field("isPlayStore", &AdsManagerNew::isPlayStore);
    r.method("LoadAds", &AdsManagerNew::LoadAds);
    r.method("showInterstitial", &AdsManagerNew::showInterstitial);
    r.method("ShowTopBanner", &AdsManagerNew::ShowTopBanner);
    r.method("HideTopBanner", &AdsManagerNew::HideTopBanner);
}

void AdsManagerNew::awake() {
    isPlayStore = Services::settings().isPlayStore;
    // Claimed on creation rather than on start, so that a component starting
    // before this one in the same scene (IARManager) already finds it.
    if (!instance) instance = this;
}

void AdsManagerNew::start() {
    Services::rewardedVideo().initialize(Services::settings().adsGameId, false);
    // A second copy finds the instance taken and removes its own object; the first one stays.
    if (instance == this)
        world().dontDestroyOnLoad(gameObject());
    else
        destroy(&gameObject());
    LoadAds();
}

void AdsManagerNew::LoadAds() {
    if (isPlayStore) {
        // Store builds need a MobileAdsScript beside this component; without one nothing is
        // requested.
        if (auto* script = getComponent<MobileAdsScript>()) {
            script->RequestBanner();
            script->RequestInterstitial();
        }
    } else {
        Services::locationInterstitials().cacheInterstitial(
            LocationInterstitials::kDefaultLocation);
    }
}

void AdsManagerNew::showInterstitial() {
    if (isPlayStore) {
        if (auto* script = getComponent<MobileAdsScript>()) script->ShowInterstitial();
    } else {
        Services::locationInterstitials().showInterstitial(LocationInterstitials::kDefaultLocation);
    }
    LoadAds();
}

Routine AdsManagerNew::requestReview() {
    // Runs on the asking object: this facade may be gone after any wait.
    Ref<AdsManagerNew> self(this);
    Analytics::customEvent("reviewOpened");
    _reviewManager = std::make_shared<ReviewManager>();
    auto request = _reviewManager->requestReviewFlow();
    co_await request;
    // The request belongs to the routine, but members may be touched only after the self check. A
    // failed request ends the sequence without a launch.
    if (!self || request->error() != ReviewError::NoError) co_return;
    _playReviewInfo = request->info();
    auto launch = _reviewManager->launchReviewFlow(_playReviewInfo);
    co_await launch;
    if (!self) co_return;
    // The info serves one launch; the next review asks for a new one.
    _playReviewInfo.reset();
}

} // namespace game

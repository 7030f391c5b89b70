// MobileAdsScript: drives the mobile-ads network for the ads facade: one
// bottom banner, one interstitial (falling back to the rewarded-video
// service's default placement when none is loaded) and the network's
// rewarded video, which no code of the game asks for. Every network event
// writes one debug log line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/services/ad_request.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/reward_based_video_ad.h"

namespace game {

class MobileAdsScript : public ls::Behaviour {
    LS_COMPONENT(MobileAdsScript)
public:
    std::shared_ptr<ls::BannerView> bannerView;
    std::shared_ptr<ls::BannerView> bannerViewTop; // nothing creates a banner here
    std::shared_ptr<ls::InterstitialAd> interstitial;
    ls::RewardBasedVideoAd* rewardBasedVideo = nullptr; // the network's own, taken on start
    float deltaTime = 0;
    static std::string outputMessage;
    // Ad unit identifiers; empty takes the one from the settings.
    std::string bannerID;
    std::string interstitialID;
    std::string BannerIDTop;

    static void reflect(ls::Reflector<MobileAdsScript>& r);

    void awake() override;
    void start() override;
    void onDestroy() override;

    ls::AdRequest CreateAdRequest();
    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();

    // Network event handlers.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const ls::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

private:
    // Connects `handler` of this script to `signal`; calls stop once the
    // script is gone.
    template <class S, class H> int subscribe(S& signal, H handler);
    // Our handlers on the network's video, which outlives this script.
    std::vector<std::function<void()>> videoDisconnects_;
};

} // namespace game

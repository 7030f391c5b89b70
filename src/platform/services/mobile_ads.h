// MobileAds: the simulated mobile-ads network. Makes banners and
// interstitials (held by their callers; the network only watches them) and
// owns its one rewarded video.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/reward_based_video_ad.h"

namespace ls {

struct InputState;

class MobileAds {
public:
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    RewardBasedVideoAd& rewardBasedVideo();

    // Banners that are on screen now, oldest first.
    std::vector<std::shared_ptr<BannerView>> bannersOnScreen() const;
    void drawBanners(Draw2DList& list, Vec2 screen) const;
    // A press on a banner on screen is taken (pointerTakenByUi).
    void handleInput(InputState& in);

private:
    mutable std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo_;
};

} // namespace ls

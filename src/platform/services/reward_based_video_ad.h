// RewardBasedVideoAd: the mobile-ads network's own rewarded video (one per
// network), with "started" and "rewarded" on top of the shared events.
#pragma once

#include "platform/services/mobile_ad.h"

namespace ls {

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardBasedVideoAd final : public MobileAd {
public:
    RewardBasedVideoAd() : MobileAd("rewardBasedVideo", "") {}
    Signal<> onAdStarted;
    Signal<const Reward&> onAdRewarded;

    void loadAd(const AdRequest& request, const std::string& unitId);
    // Watched to the end: "rewarded", then "closed"; skipped: "closed" only.
    void show();

    static constexpr double kRewardAmount = 10;
    static constexpr const char* kRewardType = "coins";
};

} // namespace ls

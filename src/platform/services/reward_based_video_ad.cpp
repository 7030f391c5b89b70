/*
 * Adds a reward to the shared load and full-screen path, granting it only when the video ran to
 * its end.
 */
#include "platform/services/reward_based_video_ad.h"

namespace ls {

void RewardBasedVideoAd::loadAd(const AdRequest& request, const std::string& unitId) {
    unitId_ = unitId;
    // The network reuses one instance, so a new load revives it after destroy().
    destroyed_ = false;
    requestLoad(request);
}

void RewardBasedVideoAd::show() {
    if (!isLoaded()) {
        trace("show", "refused: not loaded");
        return;
    }
    loaded_ = false;
    trace("show");
    // The raw pointer holds because presentFullScreen keeps the ad alive until its show ends.
    auto ended = [this](AdScreenEnd how) {
        if (how != AdScreenEnd::Completed) return;
        Reward r{kRewardType, kRewardAmount};
        trace("rewarded");
        onAdRewarded.emit(r);
    };
    if (presentFullScreen(AdScreenKind::RewardedVideo, "Rewarded video " + unitId_, ended)) {
        trace("started");
        onAdStarted.emit();
    }
}

} // namespace ls

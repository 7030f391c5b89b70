// ServiceHub: every simulated outside service of one run, with the settings,
// the answer queue and the overlay they share. The services module owns the
// run's hub; Services:: reaches it from anywhere on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_overlay.h"
#include "platform/services/analytics.h"
#include "platform/services/location_interstitials.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/services/service_queue.h"
#include "platform/services/settings.h"

namespace ls {

class ServiceHub {
public:
    ServiceHub(Settings settings, bool headless);

    Settings settings;
    bool headless;
    ServiceQueue queue;
    AdOverlay overlay;
    RewardedVideoService rewardedVideo;
    MobileAds mobileAds;
    LocationInterstitials locationInterstitials;
    AnalyticsService analytics;

    AdPolicy policy() const { return settings.adsPolicy; }
    // Posts a service's answer after the settings' delay; dropped when the
    // policy is Silent (a network that never answers).
    void answer(std::function<void()> fn);
    // Seconds a full-screen ad stays up in a headless run.
    float headlessShowSeconds(AdScreenKind kind) const;
    // The failure message of a load under the policy ("" when it fills).
    std::string loadFailure() const;
};

// "ads" trace record of one service call or result.
void traceAds(const std::string& op, const std::string& detail);

namespace Services {
// The running hub; a silent stand-in (nothing answers) when no services
// module runs.
ServiceHub& hub();
void setHub(ServiceHub* hub);
Settings& settings();
RewardedVideoService& rewardedVideo();
MobileAds& mobileAds();
LocationInterstitials& locationInterstitials();
// True while a full-screen ad is up: game sound pauses. The audio side may
// also connect to overlay().playingChanged.
bool adPlaying();
AdOverlay& overlay();
} // namespace Services

} // namespace ls

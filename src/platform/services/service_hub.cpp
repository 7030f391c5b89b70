/*
 * Gives the simulated services one shared place for settings, delayed answers and the ad overlay,
 * and lets the rest of the program reach it globally. A service hands its result to answer(),
 * which queues it until ServicesModule runs the queue in a frame. The accessors in Services go
 * through hub() on each call, so they follow setHub() at once.
 */
#include "platform/services/service_hub.h"

#include "platform/core/engine_context.h"
#include "platform/core/trace.h"

namespace ls {

ServiceHub::ServiceHub(Settings s, bool headless_)
    : settings(std::move(s)), headless(headless_), overlay(headless_) {}

// The policy and the delay are read when the answer is posted, so changing either later does not
// affect answers already queued.
void ServiceHub::answer(std::function<void()> fn) {
    if (policy() == AdPolicy::Silent) return;
    queue.after(settings.adDelay, std::move(fn));
}

float ServiceHub::headlessShowSeconds(AdScreenKind kind) const {
    switch (kind) {
    case AdScreenKind::Interstitial:
        return AdOverlay::kCloseDelaySeconds; // closed as soon as it can be
    case AdScreenKind::RewardedVideo:
        return RewardedVideoService::kVideoSeconds;
    case AdScreenKind::Review:
        return 1;
    }
    return 1;
}

std::string ServiceHub::loadFailure() const {
    switch (policy()) {
    case AdPolicy::Fail:
        return "Network Error";
    case AdPolicy::Unfilled:
        return "No fill";
    default:
        return {};
    }
}

void traceAds(const std::string& op, const std::string& detail) {
    if (hasContext()) trace().emit("ads", {{"op", op}, {"detail", detail}});
}

namespace Services {
namespace {
ServiceHub* current = nullptr;
// Built on first use and then kept, so callers can use the returned references without a null
// check; changes made to its settings last too.
ServiceHub& standIn() {
    static ServiceHub silent = [] {
        Settings s;
        s.adsPolicy = AdPolicy::Silent;
        return ServiceHub(s, true);
    }();
    return silent;
}
} // namespace

ServiceHub& hub() {
    return current ? *current : standIn();
}
void setHub(ServiceHub* h) {
    current = h;
}
Settings& settings() {
    return hub().settings;
}
RewardedVideoService& rewardedVideo() {
    return hub().rewardedVideo;
}
MobileAds& mobileAds() {
    return hub().mobileAds;
}
LocationInterstitials& locationInterstitials() {
    return hub().locationInterstitials;
}
bool adPlaying() {
    return hub().overlay.playing();
}
AdOverlay& overlay() {
    return hub().overlay;
}
} // namespace Services

} // namespace ls

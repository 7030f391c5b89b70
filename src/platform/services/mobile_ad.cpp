/*
 * Carries the load and full-screen steps that the concrete ads build on. A load clears the loaded
 * flag, and a delayed answer either sets it or reports the failure. A show goes to the hub's
 * shared overlay, whose end callback reports the close. Ads must be owned by a shared_ptr, since
 * both paths take pointers to the ad from itself.
 */
#include "platform/services/mobile_ad.h"

#include "platform/services/service_hub.h"

namespace ls {

void MobileAd::trace(const std::string& what, const std::string& detail) const {
    traceAds(kind_ + "." + what, detail.empty() ? unitId_ : unitId_ + " " + detail);
}

void MobileAd::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    trace("destroy");
}

void MobileAd::requestLoad(const AdRequest& request) {
    if (destroyed_) return;
    // A new load gives up the previous ad at once, so isLoaded() is false until the answer comes.
    loaded_ = false;
    trace("load", request.describe());
    // A weak pointer keeps a pending load from prolonging the ad's life.
    std::weak_ptr<MobileAd> weak = weak_from_this();
    ServiceHub& hub = Services::hub();
    std::string failure = hub.loadFailure();
    hub.answer([weak, failure] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        if (failure.empty()) {
            self->loaded_ = true;
            self->trace("loaded");
            self->onAdLoaded.emit();
        } else {
            self->trace("failedToLoad", failure);
            self->onAdFailedToLoad.emit(failure);
        }
    });
}

bool MobileAd::presentFullScreen(AdScreenKind kind, const std::string& title,
                                 std::function<void(AdScreenEnd)> ended) {
    ServiceHub& hub = Services::hub();
    // The ad keeps itself alive until its show ends, even if destroyed meanwhile.
    auto self = shared_from_this();
    AdScreenEnd headlessEnd =
        hub.policy() == AdPolicy::Skip ? AdScreenEnd::Skipped : AdScreenEnd::Completed;
    // Only a rewarded video can end as skipped or completed; under the Skip policy an interstitial
    // still ends as Closed.
    if (kind != AdScreenKind::RewardedVideo) headlessEnd = AdScreenEnd::Closed;
    bool shown = hub.overlay.present(
        kind, title, hub.headlessShowSeconds(kind), headlessEnd,
        [self, ended = std::move(ended)](AdScreenEnd how) {
            if (ended) ended(how);
            self->trace("closed");
            self->onAdClosed.emit();
        },
        hub.queue.now());
    if (!shown) {
        trace("show", "refused: another ad is on screen");
        return false;
    }
    trace("opening");
    onAdOpening.emit();
    return true;
}

} // namespace ls

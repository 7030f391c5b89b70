/*
 * Keeps two sets of location names, one for ads being fetched and one for ads ready to show. A
 * fetch moves its name from the first to the second or drops it on failure, and a successful show
 * removes it again. Outcomes reach callers through the signals.
 */
#include "platform/services/location_interstitials.h"

#include "platform/services/service_hub.h"

namespace ls {

void LocationInterstitials::cacheInterstitial(const std::string& location) {
    traceAds("location.cache", location);
    // insert() reports false for a name already present, so asking twice before the answer arrives
    // leads to one fetch and one signal.
    if (cached_.count(location) || !caching_.insert(location).second) return;
    ServiceHub& hub = Services::hub();
    // The outcome is fixed when the request is made; a policy change during the delay does not
    // affect it.
    std::string failure = hub.loadFailure();
    hub.answer([this, location, failure] {
        caching_.erase(location);
        if (!failure.empty()) {
            traceAds("location.failed", location + " " + failure);
            didFail.emit(location, failure);
            return;
        }
        cached_.insert(location);
        traceAds("location.cached", location);
        didCache.emit(location);
    });
}

bool LocationInterstitials::hasInterstitial(const std::string& location) const {
    return cached_.count(location) > 0;
}

void LocationInterstitials::showInterstitial(const std::string& location) {
    traceAds("location.show", location);
    ServiceHub& hub = Services::hub();
    auto failLater = [this, &hub, location](std::string why) {
        hub.answer([this, location, why] {
            traceAds("location.failed", location + " " + why);
            didFail.emit(location, why);
        });
    };
    if (!cached_.count(location)) return failLater("no ad cached");
    if (!hub.overlay.allowsUnrequested(hub.queue.now())) return failLater("no ad: frequency cap");
    bool shown = hub.overlay.present(
        AdScreenKind::Interstitial, "Interstitial at " + location,
        hub.headlessShowSeconds(AdScreenKind::Interstitial), AdScreenEnd::Closed,
        [this, location](AdScreenEnd) {
            traceAds("location.dismiss", location);
            didDismiss.emit(location);
        },
        hub.queue.now());
    // A refused show returns before the erase, so the cached ad stays for a later attempt.
    if (!shown) return failLater("another ad is on screen");
    cached_.erase(location);
}

} // namespace ls

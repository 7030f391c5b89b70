#include "platform/services/interstitial_ad.h"

#include "platform/services/service_hub.h"

namespace ls {

void InterstitialAd::show() {
    if (!isLoaded()) {
        trace("show", "refused: not loaded");
        return;
    }
    ServiceHub& hub = Services::hub();
    if (!hub.overlay.allowsUnrequested(hub.queue.now())) {
        // No ad this time; the loaded one keeps for a later show.
        trace("show", "refused: frequency cap");
        trace("closed");
        onAdClosed.emit();
        return;
    }
    loaded_ = false;
    trace("show");
    if (!presentFullScreen(AdScreenKind::Interstitial, "Interstitial " + unitId_, nullptr)) {
        trace("closed");
        onAdClosed.emit();
    }
}

} // namespace ls

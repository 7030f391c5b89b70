#include "platform/services/interstitial_ad.h"

namespace ls {

void InterstitialAd::show() {
    if (!isLoaded()) {
        trace("show", "refused: not loaded");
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

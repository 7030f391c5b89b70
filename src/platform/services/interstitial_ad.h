// InterstitialAd: a full-screen ad of the mobile-ads network with a close
// button. Each loaded ad shows once.
#pragma once

#include "platform/services/mobile_ad.h"

namespace ls {

class InterstitialAd final : public MobileAd {
public:
    explicit InterstitialAd(std::string unitId) : MobileAd("interstitial", std::move(unitId)) {}
    void loadAd(const AdRequest& request) { requestLoad(request); }
    // Nothing happens when it is not loaded. When another full-screen ad is
    // up it does not open, and "closed" follows at once so that callers
    // waiting for it (to bring a banner back) are not left hanging.
    void show();
};

} // namespace ls

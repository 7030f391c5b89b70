// AdsManagerNew: the ads facade. One instance survives scene loads; it picks
// the interstitial network by the store-build flag, requests banners and
// interstitials, shows an interstitial when a level screen asks, and runs
// the store review sequence.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/services/review_manager.h"

namespace game {

class AdsManagerNew : public ls::Behaviour {
    LS_COMPONENT(AdsManagerNew)
public:
    std::shared_ptr<ls::ReviewManager> _reviewManager;
    std::shared_ptr<ls::ReviewInfo> _playReviewInfo;
    static ls::Ref<AdsManagerNew> instance;
    // The build flag comes from the settings (isPlayStore); a scene value is
    // replaced by it on creation.
    bool isPlayStore = true;

    static void reflect(ls::Reflector<AdsManagerNew>& r);

    void awake() override;
    void start() override;

    void LoadAds();
    void showInterstitial();
    // Timed: run it with startRoutine on the object that asks (IARManager).
    ls::Routine requestReview();
    void ShowTopBanner() {}
    void HideTopBanner() {}
};

} // namespace game

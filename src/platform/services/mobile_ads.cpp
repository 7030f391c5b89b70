/*
 * Creates the network's ads and handles banners as a group for drawing and input. Banners are
 * remembered by weak pointers, so a caller that drops its pointer also takes the banner off the
 * screen. Drawing and input both start from the same list of banners on screen, so a press can
 * only hit one that would be drawn.
 */
#include "platform/services/mobile_ads.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/services/service_hub.h"

namespace ls {

std::shared_ptr<BannerView> MobileAds::createBanner(const std::string& unitId, AdSize size,
                                                    AdPosition position) {
    auto b = std::make_shared<BannerView>(unitId, size, position);
    traceAds("banner.create", unitId + " " + std::to_string(size.width) + "x" +
                                  std::to_string(size.height) + " position " +
                                  std::to_string(static_cast<int>(position)));
    banners_.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> MobileAds::createInterstitial(const std::string& unitId) {
    traceAds("interstitial.create", unitId);
    return std::make_shared<InterstitialAd>(unitId);
}

RewardBasedVideoAd& MobileAds::rewardBasedVideo() {
    // Made on first use and then kept, so listeners attached to it stay attached across loads.
    if (!rewardBasedVideo_) rewardBasedVideo_ = std::make_shared<RewardBasedVideoAd>();
    return *rewardBasedVideo_;
}

std::vector<std::shared_ptr<BannerView>> MobileAds::bannersOnScreen() const {
    std::vector<std::shared_ptr<BannerView>> out;
    // Forgets banners that are gone or destroyed; the list is mutable so that this const query can
    // tidy it. expired() is tested first because lock() would give a null pointer for a banner
    // already gone.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](auto& w) { return w.expired() || w.lock()->isDestroyed(); }),
                   banners_.end());
    for (auto& w : banners_)
        if (auto b = w.lock(); b && b->onScreen()) out.push_back(b);
    return out;
}

void MobileAds::drawBanners(Draw2DList& list, Vec2 screen) const {
    for (auto& b : bannersOnScreen()) {
        Rect r = b->rect(screen);
        float d = AdOverlay::dp(screen);
        list.image(r, Color{0.12f, 0.12f, 0.16f, 1}).outline = Color{1, 0.8f, 0.1f, 1};
        // The outline belongs to the image just added, so its width is set before the text adds
        // another item.
        list.items.back().outlineWidth = 2 * d;
        list.text(r, "SIMULATED AD  banner", 16 * d, Color{1, 0.8f, 0.1f, 1}).bold = true;
    }
}

void MobileAds::handleInput(InputState& in) {
    if (!in.pointerDown || in.pointerTakenByUi) return;
    // The oldest banner wins where two overlap. The returned list holds shared pointers, which
    // keep the banner alive during press() even if a listener lets go of it.
    for (auto& b : bannersOnScreen())
        if (b->rect(in.screenSize).contains(in.pointerPosition)) {
            in.pointerTakenByUi = true;
            b->press();
            return;
        }
}

} // namespace ls

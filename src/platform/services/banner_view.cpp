/*
 * Tracks whether a banner is wanted, places it, and plays out a press. Being on screen is worked
 * out on demand, so nothing needs restoring when a full-screen ad ends. A press emits two events
 * at once and leaves "closed" to the hub's delayed answer.
 */
#include "platform/services/banner_view.h"

#include "platform/services/service_hub.h"

namespace ls {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : MobileAd("banner", std::move(unitId)), size_(size), position_(position) {}

void BannerView::show() {
    // Only a flag, so calling this before the load finishes still counts once the ad is loaded.
    visible_ = true;
    trace("show");
}

void BannerView::hide() {
    visible_ = false;
    trace("hide");
}

bool BannerView::onScreen() const {
    return isLoaded() && visible_ && !Services::hub().overlay.up();
}

Rect BannerView::area(AdSize size, AdPosition position, Vec2 s) {
    float d = AdOverlay::dp(s);
    float w = size.width * d, h = size.height * d;
    float left = 0, centre = (s.x - w) * 0.5f, right = s.x - w;
    // y grows upwards: at 2 pixels per dp on 1280x720, a 320x50 banner at Top gets {320, 620, 640,
    // 100}.
    float bottom = 0, middle = (s.y - h) * 0.5f, top = s.y - h;
    switch (position) {
    case AdPosition::Top:
        return {centre, top, w, h};
    case AdPosition::Bottom:
        return {centre, bottom, w, h};
    case AdPosition::TopLeft:
        return {left, top, w, h};
    case AdPosition::TopRight:
        return {right, top, w, h};
    case AdPosition::BottomLeft:
        return {left, bottom, w, h};
    case AdPosition::BottomRight:
        return {right, bottom, w, h};
    case AdPosition::Center:
        return {centre, middle, w, h};
    }
    return {centre, bottom, w, h};
}

void BannerView::press() {
    trace("opening");
    onAdOpening.emit();
    trace("leavingApplication");
    onAdLeavingApplication.emit();
    // Weak, so a waiting answer does not keep a dropped banner alive.
    std::weak_ptr<MobileAd> weak = weak_from_this();
    Services::hub().answer([weak] {
        auto self = std::static_pointer_cast<BannerView>(weak.lock());
        if (!self || self->destroyed_) return;
        self->trace("closed");
        self->onAdClosed.emit();
    });
}

} // namespace ls

// BannerView: a banner of the mobile-ads network at an edge of the screen.
// A loaded banner is on screen by itself unless hidden, and never while a
// full-screen ad is up.
#pragma once

#include "platform/render/draw2d.h"
#include "platform/services/mobile_ad.h"

namespace ls {

struct AdSize {
    int width, height; // dp
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
};

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class BannerView final : public MobileAd {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);

    void loadAd(const AdRequest& request) { requestLoad(request); }
    void show();
    void hide();
    bool isVisible() const { return visible_; }
    bool onScreen() const;
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    Rect rect(Vec2 screen) const { return area(size_, position_, screen); }
    // Where a banner of this size sits at this edge: what the UI keeps its
    // buttons clear of.
    static Rect area(AdSize size, AdPosition position, Vec2 screen);
    // A press on the banner opens it and leaves the app (simulated), then
    // comes back after the services' delay.
    void press();

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
};

} // namespace ls

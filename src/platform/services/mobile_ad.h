// MobileAd: what every ad of the mobile-ads network shares: its unit
// identifier, loading with an AdRequest, the loaded / failed-to-load /
// opening / closed / leaving-application events, and destroy. A destroyed
// ad gets no more events, except that one on screen finishes its show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_overlay.h"
#include "platform/services/ad_request.h"
#include "platform/services/service_signal.h"

namespace ls {

class MobileAd : public std::enable_shared_from_this<MobileAd> {
public:
    virtual ~MobileAd() = default;
    MobileAd(const MobileAd&) = delete;
    MobileAd& operator=(const MobileAd&) = delete;

    Signal<> onAdLoaded;
    Signal<const std::string&> onAdFailedToLoad; // the failure message
    Signal<> onAdOpening;
    Signal<> onAdClosed;
    Signal<> onAdLeavingApplication;

    bool isLoaded() const { return loaded_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    void destroy();

protected:
    MobileAd(std::string kind, std::string unitId)
        : kind_(std::move(kind)), unitId_(std::move(unitId)) {}
    void requestLoad(const AdRequest& request);
    // Opens the ad full screen; `ended` runs when it ends, before "closed".
    // False when another full-screen ad is up (nothing opens).
    bool presentFullScreen(AdScreenKind kind, const std::string& title,
                           std::function<void(AdScreenEnd)> ended);
    void trace(const std::string& what, const std::string& detail = "") const;

    std::string kind_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

} // namespace ls

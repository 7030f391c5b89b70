// LocationInterstitials: the simulated second interstitial network. Ads
// are cached for a named location and shown there; one cached ad per
// location, spent by its show.
#pragma once

#include <set>
#include <string>

#include "platform/services/service_signal.h"

namespace ls {

class LocationInterstitials {
public:
    static constexpr const char* kDefaultLocation = "Default";

    Signal<const std::string&> didCache;                    // location
    Signal<const std::string&, const std::string&> didFail; // location, message
    Signal<const std::string&> didDismiss;                  // location

    void cacheInterstitial(const std::string& location = kDefaultLocation);
    bool hasInterstitial(const std::string& location = kDefaultLocation) const;
    // Not cached (or another ad up): "didFail" after the services' delay.
    void showInterstitial(const std::string& location = kDefaultLocation);

private:
    std::set<std::string> cached_;
    std::set<std::string> caching_;
};

} // namespace ls

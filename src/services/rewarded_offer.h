// The line under a rewarded button. The button's label says what a video
// pays ("+100 COINS"); this line says whether one can be watched now, so a
// press when no video is available is not met with nothing.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace game {

class RewardedOffer : public ls::Behaviour {
    LS_COMPONENT(RewardedOffer)
public:
    ls::Ref<ls::Text> hint;
    std::string placement = "Rewarded_Android";
    std::string readyText = "watch a video";
    std::string emptyText = "no video right now";
    static void reflect(ls::Reflector<RewardedOffer>& r);

    void awake() override;
    void update() override;

private:
    bool offered_ = true; // false where the level design blanked the line
};

} // namespace game

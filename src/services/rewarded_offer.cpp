#include "services/rewarded_offer.h"

#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(RewardedOffer)

void RewardedOffer::reflect(Reflector<RewardedOffer>& r) {
    r.field("hint", &RewardedOffer::hint);
    r.field("placement", &RewardedOffer::placement);
    r.field("readyText", &RewardedOffer::readyText);
    r.field("emptyText", &RewardedOffer::emptyText);
    r.requireSet("hint", &RewardedOffer::hint);
}

void RewardedOffer::awake() {
    // A level that offers no video here empties the line: keep it so.
    offered_ = hint && !hint->text.empty();
}

void RewardedOffer::update() {
    if (!offered_ || !hint) return;
    bool ready = Services::rewardedVideo().isReady(placement);
    hint->text = ready ? readyText : emptyText;
}

} // namespace game

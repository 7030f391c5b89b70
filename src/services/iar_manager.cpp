#include "services/iar_manager.h"

#include "services/ads_manager_new.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(IARManager)

void IARManager::start() {
    // No facade in this run: no review either.
    auto facade = AdsManagerNew::instance;
    if (facade && facade->isPlayStore) startRoutine(facade->requestReview());
}

} // namespace game

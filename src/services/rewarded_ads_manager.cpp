/*
 * Plays rewarded videos and pays for them. start registers this component as a listener on the
 * shared rewarded-video service; ShowRewardedAd notes which button asked, and onAdFinish pays by
 * that name, while onShowComplete loads the next video. The follow-ups reach other components by
 * type name. onDestroy takes the listener off, since the service was given a plain pointer to this
 * component.
 */
#include "services/rewarded_ads_manager.h"

#include "core/gamemanager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(RewardedAdsManager)

void RewardedAdsManager::reflect(Reflector<RewardedAdsManager>& r) {
    r.field("GooglePlayID", &RewardedAdsManager::GooglePlayID);
    r.field("PlacementID", &RewardedAdsManager::PlacementID);
    r.field("testMode", &RewardedAdsManager::testMode);
    r.field("gamemanager", &RewardedAdsManager::gamemanager);
    r.field("buttonType", &RewardedAdsManager::buttonType);
    r.field("coinsAddedPanel", &RewardedAdsManager::coinsAddedPanel);
    r.method("ShowRewardedAd", &RewardedAdsManager::ShowRewardedAd);
    r.method("DisplayInterstitial", &RewardedAdsManager::DisplayInterstitial);
}

void RewardedAdsManager::start() {
    Services::rewardedVideo().addListener(this);
    // Lets onDestroy skip the removal for a component destroyed before it ever started.
    listening_ = true;
    std::string id = GooglePlayID.empty() ? Services::settings().rewardedGameId : GooglePlayID;
    Services::rewardedVideo().initialize(id, testMode);
}

void RewardedAdsManager::onDestroy() {
    if (listening_) Services::rewardedVideo().removeListener(this);
    listening_ = false;
}

void RewardedAdsManager::ShowRewardedAd(std::string _button) {
    // Stored before the show, because onAdFinish gets only the placement and reads the button from
    // here. A later request overwrites it.
    buttonType = std::move(_button);
    Log::info("Showing Ad: " + PlacementID);
    Services::rewardedVideo().show(PlacementID);
}

void RewardedAdsManager::DisplayInterstitial() {
    Services::rewardedVideo().show();
}

void RewardedAdsManager::onAdFinish(const std::string& placement, FinishResult result) {
    // The service is shared, so results for other placements arrive here too; those, and any
    // result but Finished, pay nothing.
    if (placement != PlacementID || result != FinishResult::Finished) return;
    if (buttonType == "carcoin") {
        auto* store = gamemanager ? gamemanager->getComponent<game::gamemanager>() : nullptr;
        // Leaves before the panel as well, so the player is not told of coins that were not added.
        if (!store) {
            Log::error("RewardedAdsManager on " + gameObject().path() +
                       ": field 'gamemanager' has no gamemanager; the reward is not paid");
            return;
        }
        store->ChangeCoin(kCarCoinReward);
        cashPanelDelay(kCashPanelSeconds);
    } else if (buttonType == "doublecoin") {
        coinAddedDelay(kDoubleCoinDelaySeconds);
    }
}

void RewardedAdsManager::onShowComplete(const std::string& placement, ShowCompletion state) {
    if (placement != PlacementID || state != ShowCompletion::Completed) return;
    Log::info("Rewarded ad completed: " + placement);
    // Prepares the next video once this one has completed.
    Services::rewardedVideo().load(PlacementID);
}

namespace {
// Starts a named operation of a component on `target` (the shop's panel
// sequence, the player's double-up), found by type name so this facade does
// not depend on the scenes that use it.
bool callOperation(GameObject* target, const char* type, const char* method, int arg) {
    const TypeInfo* t = TypeRegistry::find(type);
    Component* c = target && t ? target->getComponent(*t) : nullptr;
    const MethodInfo* m = t ? t->method(method) : nullptr;
    // A null target, an unknown type, a missing component and an unknown method all end here as
    // false, leaving the fallback to the caller.
    if (!c || !m) return false;
    m->call(*c, Json(arg));
    return true;
}
} // namespace

void RewardedAdsManager::cashPanelDelay(int seconds) {
    if (callOperation(gamemanager.get(), "SelectionManager", "CashPanelDelay", seconds)) return;
    // No shop on that object: still tell the player the coins arrived.
    startRoutine(showCoinsAddedPanel(seconds));
}

Routine RewardedAdsManager::showCoinsAddedPanel(int seconds) {
    if (coinsAddedPanel) coinsAddedPanel->setActive(true);
    co_await wait(static_cast<float>(seconds));
    // Checked again because the panel may have been destroyed during the wait.
    if (coinsAddedPanel) coinsAddedPanel->setActive(false);
}

void RewardedAdsManager::coinAddedDelay(int seconds) {
    // The player is looked up when the reward falls due, so no reference to it is kept between
    // scenes.
    if (!callOperation(world().findWithTag("Player"), "PlayerController", "CoinAddedDelay",
                       seconds))
        Log::info(
            "RewardedAdsManager: no PlayerController tagged Player for the double-coin reward");
}

} // namespace game

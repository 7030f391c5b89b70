#include "services/rewarded_ads_manager.h"

#include "core/gamemanager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/service_hub.h"

namespace game {
using namespace ls;

LS_REGISTER_COMPONENT(RewardedAdsManager)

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
    listening_ = true;
    std::string id = GooglePlayID.empty() ? Services::settings().rewardedGameId : GooglePlayID;
    Services::rewardedVideo().initialize(id, testMode);
}

void RewardedAdsManager::onDestroy() {
    if (listening_) Services::rewardedVideo().removeListener(this);
    listening_ = false;
}

void RewardedAdsManager::ShowRewardedAd(std::string _button) {
    buttonType = std::move(_button);
    Log::info("Showing Ad: " + PlacementID);
    Services::rewardedVideo().show(PlacementID);
}

void RewardedAdsManager::DisplayInterstitial() {
    Services::rewardedVideo().show();
}

void RewardedAdsManager::onAdFinish(const std::string& placement, FinishResult result) {
    if (placement != PlacementID || result != FinishResult::Finished) return;
    if (buttonType == "carcoin") {
        auto* store = gamemanager ? gamemanager->getComponent<game::gamemanager>() : nullptr;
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
    Services::rewardedVideo().load(PlacementID);
}

void RewardedAdsManager::cashPanelDelay(int seconds) {
    // The coin label refresh goes here once the shop's Text widget exists.
    startRoutine(showCoinsAddedPanel(seconds));
}

Routine RewardedAdsManager::showCoinsAddedPanel(int seconds) {
    if (coinsAddedPanel) coinsAddedPanel->setActive(true);
    co_await wait(static_cast<float>(seconds));
    if (coinsAddedPanel) coinsAddedPanel->setActive(false);
}

void RewardedAdsManager::coinAddedDelay(int) {
    // The player's PlayerController::CoinAddedDelay(2) is called here once
    // the red light level lands; until then the reward is noted only.
    if (!world().findWithTag("Player"))
        Log::info("RewardedAdsManager: no object tagged Player for the double-coin reward");
}

} // namespace game

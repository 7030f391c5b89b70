// RewardedAdsManager: shows a rewarded video and pays what the pressed
// button asked for: "carcoin" 100 coins in the shop, "doublecoin" the red
// light level's coins once more. Only a video watched to the end pays.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/services/rewarded_video_service.h"

namespace game {

class RewardedAdsManager : public ls::Behaviour, public ls::RewardedVideoListener {
    LS_COMPONENT(RewardedAdsManager)
public:
    std::string GooglePlayID; // "" takes rewardedGameId from the settings
    std::string PlacementID = "Rewarded_Android";
    bool testMode = true;
    ls::Ref<ls::GameObject> gamemanager; // carries the progress store and the shop
    std::string buttonType;              // what the last requested video pays
    // The shop's coins-added panel, shown for 4 s after a "carcoin" reward.
    ls::Ref<ls::GameObject> coinsAddedPanel;

    static constexpr int kCarCoinReward = 100;
    static constexpr int kCashPanelSeconds = 4;
    static constexpr int kDoubleCoinDelaySeconds = 2;

    static void reflect(ls::Reflector<RewardedAdsManager>& r);

    void start() override;
    void onDestroy() override;

    void ShowRewardedAd(std::string _button);
    void DisplayInterstitial();

    void onAdFinish(const std::string& placement, ls::FinishResult result) override;
    void onShowComplete(const std::string& placement, ls::ShowCompletion state) override;

private:
    // Stand-ins until the shop and the red light player exist: they become
    // SelectionManager::CashPanelDelay(seconds) and
    // PlayerController::CoinAddedDelay(seconds).
    void cashPanelDelay(int seconds);
    ls::Routine showCoinsAddedPanel(int seconds);
    void coinAddedDelay(int seconds);
    bool listening_ = false;
};

} // namespace game

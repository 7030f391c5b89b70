// The character shop: a row of nine characters slid by the arrows, select,
// buy, back, the coin label and the two coin panels.
#pragma once

#include <vector>

#include "core/gamemanager.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace game {

class SelectionManager : public ls::Behaviour {
    LS_COMPONENT(SelectionManager)
public:
    ls::Ref<ls::Text> txtScore;    // found on creation: the object named "score"
    ls::Ref<ls::Text> txtCarPrice; // the price label the trigger zone fills
    ls::Ref<ls::GameObject> notEnoughCashPanel, cashAddedPanel, selectionPanel, shopButton;
    ls::Ref<ls::GameObject> rightButton, leftButton, selectButton, buyButton, playButton,
        backButton;
    std::vector<ls::Ref<ls::GameObject>> players; // index = character number
    ls::Ref<ls::GameObject> shopScene, menuScene;
    float seconds = 0.5f; // one slide of the row
    int activeSkinNum = 0;
    static void reflect(ls::Reflector<SelectionManager>& r);

    void awake() override;
    void SelectedPlayer();
    void RightArrow();
    void LeftArrow();
    ls::Routine ActvieSkin(float seconds, int _value, float xPosition,
                           ls::Ref<ls::GameObject> _button);
    void SelectButton();
    void BuyButton();
    void ShopButton();
    void BackButton();
    void RewardedAdd();
    ls::Routine CashPanelDelay(float second);

    static constexpr float kSpacing = 10; // units between characters

private:
    gamemanager* store() const { return getComponent<gamemanager>(); }
    void showCoins();
    void backToMenu();
};

} // namespace game

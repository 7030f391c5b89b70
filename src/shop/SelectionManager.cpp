/*
 * Runs the character shop: the arrows slide the row and move activeSkinNum, and select or buy acts
 * on that number. Skins, coins and row positions live in the gamemanager on the same object, so
 * awake() rebuilds the row from what SelectButton() stored there. Buying takes its price from the
 * text of the price label, then goes on through SelectButton(), which saves the choice and returns
 * to the menu. The panels and menu parts are switched by show() calls in each handler.
 */
#include "shop/SelectionManager.h"

#include "core/show.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "shop/PlayerSelection.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(SelectionManager)

void SelectionManager::reflect(Reflector<SelectionManager>& r) {
    r.field("txtCarPrice", &SelectionManager::txtCarPrice);
    r.field("notEnoughCashPanel", &SelectionManager::notEnoughCashPanel);
    r.field("cashAddedPanel", &SelectionManager::cashAddedPanel);
    r.field("selectionPanel", &SelectionManager::selectionPanel);
    r.field("shopButton", &SelectionManager::shopButton);
    r.field("rightButton", &SelectionManager::rightButton);
    r.field("leftButton", &SelectionManager::leftButton);
    r.field("selectButton", &SelectionManager::selectButton);
    r.field("buyButton", &SelectionManager::buyButton);
    r.field("playButton", &SelectionManager::playButton);
    r.field("backButton", &SelectionManager::backButton);
    r.field("players", &SelectionManager::players);
    r.field("shopScene", &SelectionManager::shopScene);
    r.field("menuScene", &SelectionManager::menuScene);
    r.field("seconds", &SelectionManager::seconds);
    r.method("RightArrow", &SelectionManager::RightArrow);
    r.method("LeftArrow", &SelectionManager::LeftArrow);
    r.method("SelectButton", &SelectionManager::SelectButton);
    r.method("BuyButton", &SelectionManager::BuyButton);
    r.method("ShopButton", &SelectionManager::ShopButton);
    r.method("BackButton", &SelectionManager::BackButton);
    r.method("RewardedAdd", &SelectionManager::RewardedAdd);
    r.routine("CashPanelDelay", &SelectionManager::CashPanelDelay);
    r.requireObjectNamed("score");
    r.require([](const Component& c) -> std::string {
        auto& s = static_cast<const SelectionManager&>(c);
        if (!s.getComponent<gamemanager>()) return "needs a gamemanager on the same object";
        if (s.players.size() != 9) return "players: expected the 9 row characters";
        return {};
    });
}

namespace {
void setInteractable(const Ref<GameObject>& g, bool on) {
    if (g)
        if (auto* b = g->getComponent<Button>()) b->interactable = on;
}
} // namespace

void SelectionManager::awake() {
    // Read before SelectedPlayer(), which picks its layout by this number.
    if (gamemanager* g = store()) activeSkinNum = g->getactivSkin();
    if (GameObject* score = world().findIncludingInactive("score"))
        txtScore = Ref<Text>(score->getComponent<Text>());
    showCoins();
    SelectedPlayer();
}

void SelectionManager::showCoins() {
    if (txtScore && store()) txtScore->text = std::to_string(store()->getcoin());
}

// Places the row along x only; y and z stay as they are. With skin 0 active the row takes its
// default layout, character 0 at x 0 and character 3 at 30. With another skin active each
// character returns to its stored x.
void SelectionManager::SelectedPlayer() {
    gamemanager* g = store();
    if (!g) return;
    auto setX = [](GameObject* p, float x) {
        Vec3 pos = p->transform().position();
        p->transform().setPosition({x, pos.y, pos.z});
    };
    if (activeSkinNum != 0) {
        for (size_t k = 0; k < players.size(); ++k)
            if (players[k]) setX(players[k].get(), g->getactivePositionX(static_cast<int>(k)));
        return;
    }
    if (players.empty() || !players[0]) return;
    setX(players[0].get(), 0);
    float x0 = players[0]->transform().position().x;
    for (size_t k = 1; k < players.size(); ++k)
        if (players[k]) setX(players[k].get(), x0 + kSpacing * static_cast<float>(k));
}

void SelectionManager::RightArrow() {
    // Index 7 is the last that may step right, which ends on 8, the ninth character. The row moves
    // by -kSpacing, so the next character arrives where the current one stood.
    if (activeSkinNum <= 7) startRoutine(ActvieSkin(seconds, +1, -kSpacing, rightButton));
}

void SelectionManager::LeftArrow() {
    if (activeSkinNum >= 1) startRoutine(ActvieSkin(seconds, -1, +kSpacing, leftButton));
}

// Slides the whole row by xPosition. The targets are worked out from the current positions, so the
// pressed arrow stays disabled until the slide has had its time. activeSkinNum changes only after
// the wait; until then it names the character being left.
Routine SelectionManager::ActvieSkin(float secs, int _value, float xPosition,
                                     Ref<GameObject> _button) {
    Log::info("LeftTurn");
    setInteractable(_button, false);
    for (auto& p : players)
        if (p)
            Tweens::move(p->transform(), p->transform().position() + Vec3(xPosition, 0, 0), secs);
    co_await wait(secs);
    activeSkinNum += _value;
    setInteractable(_button, true);
}

void SelectionManager::backToMenu() {
    // PlayerSelection reads the active skin back from the gamemanager, so the new choice has to be
    // stored before this call.
    if (auto* sel = getComponent<PlayerSelection>()) sel->SelectedPlayer();
    show(shopScene, false);
    show(menuScene, true);
    show(selectionPanel, false);
    show(shopButton, true);
    show(playButton, true);
}

void SelectionManager::SelectButton() {
    gamemanager* g = store();
    if (!g) return;
    {
        // The choice and the row it leaves: one change, kept or lost whole.
        Prefs::Group choice;
        g->setactivSkin(activeSkinNum);
        // These x values are what SelectedPlayer() restores. After two steps right from the
        // default row, character 0 is stored at -20 and character 2 at 0.
        for (size_t k = 0; k < players.size(); ++k)
            if (players[k])
                g->setactivPosition(static_cast<int>(k), players[k]->transform().position().x);
    }
    backToMenu();
}

void SelectionManager::BuyButton() {
    gamemanager* g = store();
    if (!g || !txtCarPrice) return;
    const std::string& s = txtCarPrice->text;
    int price = 0;
    // The whole label must be one number: "500" passes, while an empty text, "500 coins" or a
    // value too large for int is refused below.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), price);
    if (ec != std::errc() || end != s.data() + s.size() || price < 0) {
        // A broken label must not sell a character for nothing.
        Log::error("shop: the price label reads '" + s + "', not a price; nothing bought");
        return;
    }
    // A price equal to the coins held can be paid.
    if (g->getcoin() < price) {
        show(notEnoughCashPanel, true);
        return;
    }
    // The coins and the character change together or not at all.
    Prefs::Group purchase;
    g->ChangeCoin(-price);
    g->setskin(activeSkinNum, 1);
    // Not saved (a full disk): nothing was bought, so nothing is chosen.
    if (!purchase.end()) return;
    SelectButton();
    showCoins();
}

void SelectionManager::ShopButton() {
    show(playButton, false);
    show(shopScene, true);
    show(menuScene, false);
    show(shopButton, false);
    show(selectionPanel, true);
}

// Leaves without storing a choice: activeSkinNum and the row stay where the arrows brought them.
void SelectionManager::BackButton() {
    show(selectionPanel, false);
    show(playButton, true);
    show(shopButton, true);
    show(shopScene, false);
    show(menuScene, true);
}

void SelectionManager::RewardedAdd() {
    startRoutine(CashPanelDelay(4));
}

// Adds no coins itself. The label is refreshed once, at the start, so the coins must already be in
// the store when this runs.
Routine SelectionManager::CashPanelDelay(float second) {
    showCoins();
    show(cashAddedPanel, true);
    show(notEnoughCashPanel, false);
    co_await wait(second);
    show(cashAddedPanel, false);
}

} // namespace game

/*
 * Keeps the shop's buttons in step with whichever character enters the trigger. onTriggerEnter()
 * offers the collider to Selection(), which asks the gamemanager whether that skin is owned and
 * switches the buy, price, select and selected objects to match. price_ carries the result to
 * update(), which recolours a visible buy button every frame against the current coins.
 */
#include "shop/BuyController.h"

#include "core/show.h"

#include "core/gamemanager.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(BuyController)

void BuyController::reflect(Reflector<BuyController>& r) {
    r.field("selectedButton", &BuyController::selectedButton);
    r.field("selectButton", &BuyController::selectButton);
    r.field("buyButton", &BuyController::buyButton);
    r.field("txtPrice", &BuyController::txtPrice);
    r.field("_txtPrice_Value", &BuyController::_txtPrice_Value);
    r.field("carPrice", &BuyController::carPrice);
    r.require([](const Component& c) -> std::string {
        return static_cast<const BuyController&>(c).carPrice.size() == 9
                   ? ""
                   : "carPrice: expected 9 prices";
    });
}

namespace {
// A colourless button reads as "not yet" on every floor colour of the shop.
const Color kShortOfCoins{0.62f, 0.64f, 0.67f, 1};

Image* imageOf(const Ref<GameObject>& g) {
    return g ? g->getComponent<Image>() : nullptr;
}
} // namespace

void BuyController::awake() {
    // The button's own colour must be read before showAffordable() first tints it, or grey would
    // become its normal look.
    if (Image* img = imageOf(buyButton)) buyColor_ = img->color;
}

// Coins can arrive while the shop is open (a rewarded video).
void BuyController::update() {
    if (price_ >= 0 && buyButton && buyButton->activeSelf()) showAffordable();
}

void BuyController::showAffordable() {
    Image* img = imageOf(buyButton);
    gamemanager* g = gamemanager::instance.get();
    if (!img || !g) return;
    // Exact coins are enough: 500 coins against a price of 500 keep the button's own colour.
    img->color = g->getcoin() >= price_ ? buyColor_ : kShortOfCoins;
}

void BuyController::onTriggerEnter(Collider& other) {
    // Names count from 1 and skins from 0: "Player3" is skin 2. At most one of the nine names
    // matches.
    for (int k = 0; k < 9; ++k)
        Selection(other, "Player" + std::to_string(k + 1), k);
}

void BuyController::Selection(Collider& other, const std::string& name, int activeSkin) {
    if (other.gameObject().name() != name) return;
    gamemanager* g = gamemanager::instance.get();
    if (!g) return;
    if (g->getskin(activeSkin) == 1) {
        show(buyButton, false);
        show(txtPrice, false);
        bool active = g->getactivSkin() == activeSkin;
        show(selectedButton, active);
        show(selectButton, !active);
        // A negative price stops update() from tinting while an owned character is in front.
        price_ = -1;
        return;
    }
    if (activeSkin < static_cast<int>(carPrice.size())) {
        price_ = carPrice[static_cast<size_t>(activeSkin)];
        if (_txtPrice_Value) _txtPrice_Value->text = std::to_string(price_);
    }
    show(selectButton, false);
    show(selectedButton, false);
    show(txtPrice, true);
    show(buyButton, true);
    showAffordable();
}

} // namespace game

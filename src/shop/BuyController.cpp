/*
 * Turns the character whose collider enters the zone into a set of shop widgets. The trigger
 * handler tries nine object names in turn; the one that matches gives the character index, which
 * is looked up in the progress store to choose between the widgets for an owned character and the
 * priced ones.
 */
#include "shop/BuyController.h"

#include "core/show.h"

#include "core/gamemanager.h"
#include "platform/physics/collider.h"

namespace game {
using namespace ls;

LS_REGISTER_COMPONENT(BuyController)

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

void BuyController::onTriggerEnter(Collider& other) {
    // Object names count from 1 and characters from 0, so "Player4" is character 3, priced by
    // carPrice[3].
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
        return;
    }
    // SelectionManager::BuyButton parses the price back from its label, so this text must stay a
    // bare number.
    if (_txtPrice_Value && activeSkin < static_cast<int>(carPrice.size()))
        _txtPrice_Value->text = std::to_string(carPrice[static_cast<size_t>(activeSkin)]);
    show(selectButton, false);
    show(selectedButton, false);
    show(txtPrice, true);
    show(buyButton, true);
}

} // namespace game

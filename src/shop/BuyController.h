// The shop's trigger zone: for the character sliding in front, shows its
// price and the buy button, the select button, or the selected marker. The
// buy button greys while the coins fall short of the price (it still opens
// the not-enough panel when pressed).
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace game {

class BuyController : public ls::Behaviour {
    LS_COMPONENT(BuyController)
public:
    ls::Ref<ls::GameObject> selectedButton, selectButton, buyButton, txtPrice;
    ls::Ref<ls::Text> _txtPrice_Value;
    std::vector<int> carPrice; // coins, index = character number
    static void reflect(ls::Reflector<BuyController>& r);

    void awake() override;
    void update() override;
    void onTriggerEnter(ls::Collider& other) override;
    void Selection(ls::Collider& other, const std::string& name, int activeSkin);

private:
    // The buy button's look for the price in front: its own colour, or grey.
    void showAffordable();
    int price_ = -1; // of the character in front while it is for sale
    ls::Color buyColor_;
};

} // namespace game

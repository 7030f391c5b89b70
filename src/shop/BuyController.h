// The shop's trigger zone: for the character sliding in front, shows its
// price and the buy button, the select button, or the selected marker.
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

    void onTriggerEnter(ls::Collider& other) override;
    void Selection(ls::Collider& other, const std::string& name, int activeSkin);
};

} // namespace game

// The main menu: Play, the shop switch and the contestant-number entry.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/input_field.h"

namespace game {

class MenuManage : public ls::Behaviour {
    LS_COMPONENT(MenuManage)
public:
    ls::Ref<ls::GameObject> menu, shop;
    ls::Ref<ls::InputField> characterNumbers;
    std::string cNumber; // the last number entered
    static void reflect(ls::Reflector<MenuManage>& r);

    void start() override;
    void Playbutton();
    void shopButton();
    void NumberSelectionEnter();
    void OpenKeyBoard();

    // What may be stored as a contestant number: digits only, at most three.
    static std::string cleanNumber(const std::string& typed);
    // Shows the "loading" overlay (its image, then its first child).
    static void showLoadingOverlay();
};

} // namespace game

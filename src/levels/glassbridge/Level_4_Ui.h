// The jump bridge's start button: releases the taps and starts the countdown.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class Level_4_Controller;
class Level_4_Timer;

class Level_4_Ui : public ls::Behaviour {
    LS_COMPONENT(Level_4_Ui)
public:
    ls::Ref<ls::GameObject> panel_InGame;
    ls::Ref<ls::GameObject> panel_start;
    ls::Ref<Level_4_Controller> control_script;
    ls::Ref<Level_4_Timer> timer_script;
    static void reflect(ls::Reflector<Level_4_Ui>& r);

    void start() override;
    void btn_start();
};

} // namespace game

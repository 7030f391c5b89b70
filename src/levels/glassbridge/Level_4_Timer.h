// The jump bridge's countdown on the in-game panel: whole seconds down to 0,
// then every panel shatters, the contestant falls and the lose panel follows.
#pragma once

#include <string>

#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace game {

class Level_4_Controller;

class Level_4_Timer : public ls::Behaviour {
    LS_COMPONENT(Level_4_Timer)
public:
    ls::Ref<ls::GameObject> lose_panel;
    ls::Ref<ls::GameObject> InGame_panel;
    bool active = false; // the countdown runs
    ls::Ref<ls::Text> text_timer;
    float total_time = 0; // seconds left, never below 0
    float max_time = 0;   // seconds per tick
    float timer = 0;      // seconds gathered in the current tick
    ls::Ref<Level_4_Controller> control_script;
    static void reflect(ls::Reflector<Level_4_Timer>& r);

    void start() override;
    void update() override;
    ls::Routine show_lose_panel();

    // The label text of a number of seconds: "30", or "2.5" for a fraction.
    static std::string secondsText(float seconds);

    static constexpr float kLosePanelDelay = 3.5f; // seconds from the time-out

private:
    void showTime();
    Attempt solo_; // used only when the scene has no bridge
};

} // namespace game

// The box level's start button and countdown: START enables the carving of
// the chosen shape and counts down; at zero the attempt is lost.
#pragma once

#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace game {

class Level_5_controller;

class Level_5_timer : public ls::Behaviour {
    LS_COMPONENT(Level_5_timer)
public:
    ls::Ref<ls::GameObject> lose_panel;
    ls::Ref<ls::GameObject> InGame_panel;
    bool active = false;
    ls::Ref<ls::Text> text_timer;
    float total_time = 0; // countdown steps left
    float max_time = 0;   // seconds per step
    float timer = 0;      // seconds into the current step
    ls::Ref<Level_5_controller> control_script;
    ls::Ref<ls::GameObject> guide;
    ls::Ref<ls::GameObject> btn_start;

    static void reflect(ls::Reflector<Level_5_timer>& r);
    void start() override;
    void update() override;

    void btn_start_game();
    void show_lose_panel();

    // The count as the label shows it: 60, 59.5, 0.
    static std::string format(float count);

    static constexpr float kLosePanelDelay = 3.5f; // seconds from the time-out

private:
    ls::Routine loseSequence();
    Attempt solo_; // used only when the scene has no box controller
};

} // namespace game

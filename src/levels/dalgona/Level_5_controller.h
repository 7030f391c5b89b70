// The box level's controller: the first tap on a box opens it (the others
// go away), and it shows the result panels.
#pragma once

#include "core/Attempt.h"
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/reflect.h"

namespace game {

class Level_5_Control_Dalgona;

class Level_5_controller : public ls::Behaviour {
    LS_COMPONENT(Level_5_controller)
public:
    bool active = false; // box choice on
    ls::Ref<ls::Camera> cam;
    int box_layer = 0; // layer mask
    ls::Ref<Level_5_Control_Dalgona> control_dalgona_chosen;
    ls::Ref<ls::GameObject> win_panel, lose_panel;

    static void reflect(ls::Reflector<Level_5_controller>& r);
    void update() override;

    void choose_box();
    void start_game();
    void show_win_panel();
    void show_lose_panel();

    // The one result of the level: the chosen shape's win or break, or the
    // countdown's time-out.
    Attempt attempt;
};

} // namespace game

/*
 * Turns the start button into the beginning of play. A press sets the bridge controller's two run
 * flags, swaps the start panel for the in-game one and sets the countdown going. The controller is
 * looked up when the scene starts, replacing any set in the scene, while the timer has to be
 * assigned there.
 */
#include "levels/glassbridge/Level_4_Ui.h"

#include "core/show.h"
#include "levels/glassbridge/Level_4_Controller.h"
#include "levels/glassbridge/Level_4_Timer.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_Ui)

void Level_4_Ui::reflect(Reflector<Level_4_Ui>& r) {
    r.field("panel_InGame", &Level_4_Ui::panel_InGame);
    r.field("panel_start", &Level_4_Ui::panel_start);
    r.field("control_script", &Level_4_Ui::control_script);
    r.field("timer_script", &Level_4_Ui::timer_script);
    r.method("btn_start", &Level_4_Ui::btn_start);
    r.requireSet("panel_InGame", &Level_4_Ui::panel_InGame);
    r.requireSet("panel_start", &Level_4_Ui::panel_start);
    r.requireSet("timer_script", &Level_4_Ui::timer_script);
}

void Level_4_Ui::start() {
    control_script = Ref<Level_4_Controller>(world().findObjectOfType<Level_4_Controller>(true));
}

void Level_4_Ui::btn_start() {
    if (control_script) {
        control_script->game_run = true;
        control_script->start_game = true;
    }
    show(panel_InGame, true);
    show(panel_start, false);
    // The timer's update returns early while this is false, so setting it here is what makes the
    // seconds run.
    if (timer_script) timer_script->active = true;
}

} // namespace game

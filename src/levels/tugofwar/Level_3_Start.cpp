/*
 * Handles the start button: a press sets game_run on the controller found at start, the flag the
 * dead zone tests before it lets anyone fall, and swaps the start panel for the arrow panel.
 */
#include "levels/tugofwar/Level_3_Start.h"

#include "core/SoundManager.h"
#include "core/show.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_3_Start)

void Level_3_Start::reflect(Reflector<Level_3_Start>& r) {
    r.field("panel_arrow", &Level_3_Start::panel_arrow);
    r.field("panel_start", &Level_3_Start::panel_start);
    r.field("control_script", &Level_3_Start::control_script);
    r.method("btn_start", &Level_3_Start::btn_start);
    r.requireSet("panel_arrow", &Level_3_Start::panel_arrow);
    r.requireSet("panel_start", &Level_3_Start::panel_start);
}

void Level_3_Start::start() {
    control_script = Ref<Level_3_Conroller>(world().findObjectOfType<Level_3_Conroller>(true));
}

void Level_3_Start::btn_start() {
    SoundManager::play("click");
    // Without a controller the panels still swap, but no flag is set.
    if (control_script) control_script->game_run = true;
    show(panel_arrow, true);
    show(panel_start, false);
}

} // namespace game

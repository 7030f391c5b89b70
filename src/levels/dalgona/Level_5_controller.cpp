/*
 * Turns a tap into the choice of one box and keeps that box's shape for the rest of the level.
 * While active is set, update passes each press to choose_box, which finds the box by raycast and
 * has it open itself. The shared attempt is where the result panels and the countdown in
 * Level_5_timer record the ending.
 */
#include "levels/dalgona/Level_5_controller.h"

#include "core/show.h"
#include "levels/dalgona/Level_5_Control_Dalgona.h"
#include "levels/dalgona/Level_5_boxControl.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_5_controller)

void Level_5_controller::reflect(Reflector<Level_5_controller>& r) {
    r.field("active", &Level_5_controller::active);
    r.field("cam", &Level_5_controller::cam);
    r.field("box_layer", &Level_5_controller::box_layer);
    r.field("control_dalgona_chosen", &Level_5_controller::control_dalgona_chosen);
    r.field("win_panel", &Level_5_controller::win_panel);
    r.field("lose_panel", &Level_5_controller::lose_panel);
    r.method("choose_box", &Level_5_controller::choose_box);
    r.method("start_game", &Level_5_controller::start_game);
    r.method("show_win_panel", &Level_5_controller::show_win_panel);
    r.method("show_lose_panel", &Level_5_controller::show_lose_panel);
    r.requireSet("cam", &Level_5_controller::cam);
}

void Level_5_controller::update() {
    if (active && Input::pointerDown()) choose_box();
}

void Level_5_controller::choose_box() {
    if (!cam) return;
    RaycastHit hit;
    // The mask limits the ray to the box layer, so objects on other layers neither block the tap
    // nor count as a hit.
    if (!Physics::raycast(cam->screenPointToRay(Input::pointerPosition()), hit, Physics::kInfinity,
                          box_layer))
        return;
    auto* box = hit.collider->getComponent<Level_5_boxControl>();
    if (!box) {
        // A lid or other prop on the box layer: a miss, not a crash.
        Log::error(hit.collider->gameObject().path() +
                   ": on the box layer without a Level_5_boxControl");
        return;
    }
    // Cleared only once a real box is found: a tap that misses leaves the choice open, while a hit
    // stops later taps from opening a second box.
    active = false;
    box->hide_other_boxes();
    box->hide_msg_choose_box();
    // The shape was drawn in the box's start. The copy here is what start_game and the timer use
    // to enable carving, so it has to be set before either runs.
    control_dalgona_chosen = box->control_dalgona_chosen;
    box->show_dagona();
    box->move_cam_move_cover();
}

void Level_5_controller::start_game() {
    if (control_dalgona_chosen) control_dalgona_chosen->active = true;
}

// Called by name, a panel is still the attempt's one ending.
void Level_5_controller::show_win_panel() {
    startRoutine(attempt.conclude(Result::Won, {.panel = win_panel}));
}

void Level_5_controller::show_lose_panel() {
    startRoutine(attempt.conclude(Result::Lost, {.panel = lose_panel}));
}

} // namespace game

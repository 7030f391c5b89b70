/*
 * Draws one shape at random for a box when the scene starts, then opens the box on request. The
 * draw comes first and its result is kept in control_dalgona_chosen, which the show and get
 * methods read and which Level_5_controller copies when the box is tapped. The opening is a tween
 * sequence: camera, then lid, then the timer panel.
 */
#include "levels/dalgona/Level_5_boxControl.h"

#include "core/show.h"
#include "levels/dalgona/Level_5_Control_Dalgona.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_5_boxControl)

void Level_5_boxControl::reflect(Reflector<Level_5_boxControl>& r) {
    r.field("list_control_dalgona", &Level_5_boxControl::list_control_dalgona);
    r.field("cam_pos", &Level_5_boxControl::cam_pos);
    r.field("cam", &Level_5_boxControl::cam);
    r.field("box_cover", &Level_5_boxControl::box_cover);
    r.field("cover_pos_to_move", &Level_5_boxControl::cover_pos_to_move);
    r.field("control_dalgona_chosen", &Level_5_boxControl::control_dalgona_chosen);
    r.field("other_boxes", &Level_5_boxControl::other_boxes);
    r.field("txt_choose_case", &Level_5_boxControl::txt_choose_case);
    r.field("ease", &Level_5_boxControl::ease);
    r.field("panel_timer", &Level_5_boxControl::panel_timer);
    r.method("show_dagona", &Level_5_boxControl::show_dagona);
    r.method("hide_other_boxes", &Level_5_boxControl::hide_other_boxes);
    r.method("hide_msg_choose_box", &Level_5_boxControl::hide_msg_choose_box);
    r.method("move_cam_move_cover", &Level_5_boxControl::move_cam_move_cover);
    r.requireSet("cam", &Level_5_boxControl::cam);
    r.requireSet("cam_pos", &Level_5_boxControl::cam_pos);
    r.requireSet("box_cover", &Level_5_boxControl::box_cover);
    r.requireSet("cover_pos_to_move", &Level_5_boxControl::cover_pos_to_move);
    r.require([](const Component& c) -> std::string {
        auto& b = static_cast<const Level_5_boxControl&>(c);
        if (b.list_control_dalgona.empty())
            return "field 'list_control_dalgona' needs at least one shape";
        for (size_t i = 0; i < b.list_control_dalgona.size(); ++i)
            if (!b.list_control_dalgona[i])
                return "field 'list_control_dalgona': element " + std::to_string(i) +
                       " names no shape";
        // The controller's raycast looks for this component on the very object whose collider was
        // hit, so a collider on a child would not open the box.
        if (!b.gameObject().getComponent<Collider>())
            return "needs a collider on the box's own object";
        return {};
    });
}

void Level_5_boxControl::start() {
    if (list_control_dalgona.empty()) return;
    // The draw is used directly as an index, so the upper bound has to be exclusive: three shapes
    // give 0, 1 or 2.
    int r = Random::range(0, static_cast<int>(list_control_dalgona.size()));
    control_dalgona_chosen = list_control_dalgona[static_cast<size_t>(r)];
}

void Level_5_boxControl::show_dagona() {
    if (control_dalgona_chosen) control_dalgona_chosen->gameObject().setActive(true);
}

Level_5_Control_Dalgona* Level_5_boxControl::get_active_dalgona() {
    return control_dalgona_chosen.get();
}

void Level_5_boxControl::hide_other_boxes() {
    for (auto& b : other_boxes)
        show(b, false);
}

void Level_5_boxControl::hide_msg_choose_box() {
    show(txt_choose_case, false);
}

void Level_5_boxControl::move_cam_move_cover() {
    // All four references are needed. With one missing nothing moves, and the timer panel is not
    // shown from here either.
    if (!cam || !cam_pos || !box_cover || !cover_pos_to_move) return;
    sequence = Tweens::sequence();
    sequence.append(Tweens::move(cam->transform(), cam_pos->position(), kCamSeconds).setEase(ease));
    // Appended, not joined, so the lid waits for the camera: 1.0 s of camera, then 0.6 s of lid,
    // and the panel comes 1.6 s after the start.
    sequence.append(
        Tweens::move(*box_cover, cover_pos_to_move->position(), kCoverSeconds).setEase(ease));
    // The callback runs after this method has returned, so it holds its own copy of the reference
    // and does not reach through the box.
    Ref<GameObject> panel = panel_timer;
    sequence.onComplete([panel] { show(panel, true); });
}

} // namespace game

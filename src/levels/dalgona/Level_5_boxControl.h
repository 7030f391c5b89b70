// One closed box of the box level: it draws its dalgona shape when the scene
// starts and, once chosen, brings the camera over it and slides its lid off.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace game {

class Level_5_Control_Dalgona;

class Level_5_boxControl : public ls::Behaviour {
    LS_COMPONENT(Level_5_boxControl)
public:
    std::vector<ls::Ref<Level_5_Control_Dalgona>> list_control_dalgona;
    ls::Ref<ls::Transform> cam_pos;
    ls::Ref<ls::Camera> cam;
    ls::Ref<ls::Transform> box_cover;
    ls::Ref<ls::Transform> cover_pos_to_move;
    ls::Ref<Level_5_Control_Dalgona> control_dalgona_chosen;
    std::vector<ls::Ref<ls::GameObject>> other_boxes;
    ls::Ref<ls::GameObject> txt_choose_case;
    ls::Sequence sequence;
    ls::Ease ease = ls::Ease::Unset;
    ls::Ref<ls::GameObject> panel_timer;

    // Seconds of the two opening moves.
    static constexpr float kCamSeconds = 1.0f, kCoverSeconds = 0.6f;

    static void reflect(ls::Reflector<Level_5_boxControl>& r);
    void start() override;

    void show_dagona();
    Level_5_Control_Dalgona* get_active_dalgona();
    void hide_other_boxes();
    void hide_msg_choose_box();
    void move_cam_move_cover();
};

} // namespace game

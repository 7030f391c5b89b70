// The jump variant of the glass bridge, on the player's contestant: draws
// which panel of each pair holds, lights the path once, then lets the player
// tap across pair by pair. A holding panel moves the contestant on, a
// breaking one drops it, the finish target after the tenth pair wins.
#pragma once

#include <vector>

#include "core/Attempt.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace game {

class Level_4_Glass;
class Level_4_cam;
class Level_4_Timer;
class SoundManagerGlass;

class Level_4_Controller : public ls::Behaviour {
    LS_COMPONENT(Level_4_Controller)
public:
    // The pairs the finish waits for, and so the panels the bridge holds.
    static constexpr int kPairs = 10;
    // Seconds from a fall, and from the finish, to the result's panel.
    static constexpr float kLosePanelDelay = 4, kWinPanelDelay = 4;

    std::vector<ls::Ref<Level_4_Glass>> list_glasses;         // pair k: entries 2k and 2k+1
    int glass_layer = 0;                                      // layer mask of the panels
    int finish_layer = 0;                                     // layer mask of the finish target
    std::vector<ls::Ref<ls::MeshRenderer>> list_true_glasses; // rebuilt at every reveal
    // [0] plain glass, [1] the selectable pair, [2] the reveal and hint light.
    std::vector<ls::MaterialPtr> mats;
    float tm = 0; // seconds each holding panel stays lit in the reveal
    ls::Ref<ls::Camera> cam;
    int actual_step = 0; // the next pair to make selectable; 10 opens the finish
    bool game_run = false;
    bool active_finish = false;
    bool show_start = false;
    bool start_game = false;
    float power_jump = 0; // units above the straight line
    float duration = 0;   // seconds per jump
    float fall_power = 0; // downward impulse on a fall
    ls::Vec3 mypos{0};
    ls::Ref<ls::Rigidbody> rb;
    ls::Ref<ls::Animator> anim;
    ls::Ref<ls::GameObject> finish_pos;
    ls::Ref<ls::Transform> my_cam, cam_pos_1, cam_pos_finish;
    ls::Sequence sequence;
    ls::Ease ease = ls::Ease::Unset;
    ls::Ref<Level_4_cam> cam_follow;
    ls::Ref<ls::GameObject> Level_4_start_panel;
    ls::Ref<ls::GameObject> win_panel, InGame_Panel, lose_panel;
    ls::Ref<ls::ParticleSystem> confetti;
    static void reflect(ls::Reflector<Level_4_Controller>& r);

    void start() override;
    void update() override;

    ls::Routine manage_glasses(float tm);
    void cam_to_player_pos();
    void get_next_step();
    void choose_glass();
    void jumping(ls::Vec3 vec, bool bl, Level_4_Glass* glass_sc);
    void on_success();
    void on_player_fall(Level_4_Glass* glass_sc);
    void on_final();
    void break_all_glasses_finish();
    void break_all_glasses_and_player_fall_timeOut();
    ls::Routine win_panel_wait();
    ls::Routine lose_panel_wait();
    void ShowHint();
    ls::Routine hintButtonReward();

    // A jump is under way: it takes no further taps.
    bool inFlight() const { return flying_; }
    // The bridge's lose sound, if the scene has the one-shot player.
    static void playLose();

    // The one result of the crossing: a fall, the finish, or the countdown's
    // time-out, which reports here.
    Attempt attempt;

private:
    void look(ls::MeshRenderer* r, size_t material);
    void clearPairs();
    void drop();
    void shatterAll();
    Level_4_Timer* timer();
    static SoundManagerGlass* sounds();
    ls::Tween jump_; // the last jump started
    bool flying_ = false;
};

} // namespace game

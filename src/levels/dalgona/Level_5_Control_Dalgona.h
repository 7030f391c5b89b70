// One dalgona shape of the box level: while carving is on, a held finger
// drives the needle along the outline; each checkpoint it reaches shows its
// stretch as cut, the last one wins, and one press held for `max_time`
// breaks the cookie.
#pragma once

#include <string>
#include <vector>

#include "core/Attempt.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/tween/tween_path.h"

namespace game {

class Level_5_timer;
class Level_5_controller;

class Level_5_Control_Dalgona : public ls::Behaviour {
    LS_COMPONENT(Level_5_Control_Dalgona)
public:
    ls::Ref<ls::TweenPath> dot_path;
    ls::Ref<ls::Animator> anim;
    std::vector<ls::Vec3> list_dalgona_part_pos; // checkpoints, world space, in carving order
    ls::Ref<ls::GameObject> dalgona_center;
    std::vector<ls::Ref<ls::GameObject>> dalgona_parts;
    std::vector<ls::Ref<ls::GameObject>> dalgona_break_parts;
    std::vector<ls::Ref<ls::GameObject>> dalgona_center_break_parts;
    int actual_part = 0;
    ls::Ref<ls::Transform> needle;
    bool active = false;
    float max_time = 0; // seconds one press may last
    float timer = 0;    // seconds the current press has lasted
    std::string actual_anim;
    float vibrate_timer_success = 0, vibrate_max_times_success = 0;
    float vibrate_timer_failure = 0, vibrate_max_times_failure = 0;
    ls::Ref<Level_5_timer> timer_script;

    static constexpr float kPanelDelay = 3; // seconds from the result to its panel
    // Distance (world units) at which the needle reaches a checkpoint.
    static constexpr float kReach = 0.2f;
    // Seconds before `max_time` from which the needle shakes.
    static constexpr float kWarning = 1.5f;

    static void reflect(ls::Reflector<Level_5_Control_Dalgona>& r);
    void start() override;
    void update() override;

    void check_click_timeout();
    void check_reached_finish_part();
    void animate_needle(const std::string& name);
    void show_win();
    void show_lose();
    void success_vibrate();
    void failure_vibrate();

    // A result has been reached (won, broken or timed out); nothing changes
    // it after.
    bool finished();
    // The level's one attempt, which the box controller holds.
    Attempt& attempt();
    // Stops the carving where it is (the countdown ran out).
    void stop_carving();

private:
    ls::Routine winSequence();
    ls::Routine loseSequence();
    // Finds the countdown, stops it and hides it.
    void stopCountdown();
    void cutStretch(int i);
    // Where the needle has been since the last checkpoint it reached, so a
    // needle that passes a checkpoint between two frames still reaches it.
    std::vector<ls::Vec3> trail_;
    ls::Ref<Level_5_controller> controller_;
    Attempt solo_; // used only when the scene has no box controller
    // The closing panel of the box controller after the closing camera move.
    Ending ending(bool won);
};

} // namespace game

// The tapping gauge of tug of war: each tap pushes the arrow along the bar,
// the arrow sinks back between taps, and a marker wanders along the same bar.
// The player pulls only while the arrow stays within reach of the marker.
// Positions are local to the bar, in canvas units.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"

namespace game {

class Level_3_Conroller;

class Level_3_Arrow : public ls::Behaviour {
    LS_COMPONENT(Level_3_Arrow)
public:
    float arrow_back_speed = 0;                   // units per second the arrow sinks between taps
    float arrow_forward_speed = 0;                // arrow step per tap, times kTapTime
    float max_dist_arrow = 0, min_dist_arrow = 0; // range of the arrow's local x
    float dist_between_arrows = 0;                // widest arrow-to-marker gap that still pulls
    ls::Ref<ls::Transform> pos_min_arrow;         // the start of the bar
    ls::Ref<ls::Image> filled_bg;
    ls::Ref<ls::Transform> target;                             // the marker
    std::vector<ls::Color> clrs;                               // [0] outside the window, [1] inside
    std::vector<ls::Ref<ls::Transform>> list_target_positions; // the last is never visited
    ls::Ref<ls::Image> red_bg, white_bg;
    int actual_pos = 0;
    float timer = 0;        // seconds since the marker picked its place
    float max_time = 0;     // seconds the marker heads for one place
    float speed_target = 0; // units per second
    bool can_move = false;
    ls::Ref<Level_3_Conroller> control_script; // found on start
    static void reflect(ls::Reflector<Level_3_Arrow>& r);

    // The fill amount is the arrow's distance from the bar start over this.
    static constexpr float kFullBar = 500;
    // A tap moves the arrow by the forward speed over one frame at the
    // level's 60 fps, whatever the frame rate: a slow frame must not make a
    // tap worth more (nor a fast one less).
    static constexpr float kTapTime = 1.0f / 60.0f;
    // A marker this close to its place has arrived.
    static constexpr float kArrived = 0.02f;

    void start() override;
    void update() override;

    void decrease_on_x_arrow();
    void filled_bar();
    void check_between_arrows();
    void change_target_position();

private:
    void setArrowX(float x);
};

} // namespace game

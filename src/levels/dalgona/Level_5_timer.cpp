/*
 * Runs the countdown of the box level and ends the attempt when it reaches zero. btn_start_game
 * switches on both the clock and the chosen shape; update then counts down in steps and calls
 * show_lose_panel at the end. The result is settled on the controller's attempt, so a time-out and
 * a carving result compete for the same single ending.
 */
#include "levels/dalgona/Level_5_timer.h"

#include <cstdio>

#include "core/show.h"
#include "levels/dalgona/Level_5_Control_Dalgona.h"
#include "levels/dalgona/Level_5_cam.h"
#include "levels/dalgona/Level_5_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_5_timer)

void Level_5_timer::reflect(Reflector<Level_5_timer>& r) {
    r.field("lose_panel", &Level_5_timer::lose_panel);
    r.field("InGame_panel", &Level_5_timer::InGame_panel);
    r.field("active", &Level_5_timer::active);
    r.field("text_timer", &Level_5_timer::text_timer);
    r.field("total_time", &Level_5_timer::total_time);
    r.field("max_time", &Level_5_timer::max_time);
    r.field("timer", &Level_5_timer::timer);
    r.field("control_script", &Level_5_timer::control_script);
    r.field("guide", &Level_5_timer::guide);
    r.field("btn_start", &Level_5_timer::btn_start);
    r.method("btn_start_game", &Level_5_timer::btn_start_game);
    r.method("show_lose_panel", &Level_5_timer::show_lose_panel);
    r.require([](const Component& c) -> std::string {
        auto& t = static_cast<const Level_5_timer&>(c);
        return t.max_time > 0 ? "" : "field 'max_time' must be above 0";
    });
}

std::string Level_5_timer::format(float count) {
    char buf[32];
    // %g drops trailing zeros, so a whole count reads "60" and not "60.000000".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(count));
    return buf;
}

void Level_5_timer::start() {
    control_script = Ref<Level_5_controller>(world().findObjectOfType<Level_5_controller>(true));
    if (text_timer) text_timer->text = format(total_time);
}

void Level_5_timer::update() {
    if (!active) return;
    // Time gathers in timer until a full step has passed, then the count drops by one. With
    // max_time 0.5, a total_time of 60 therefore stands for about 30 seconds, not 60.
    if (timer >= max_time) {
        total_time -= 1;
        if (text_timer) text_timer->text = format(total_time);
        timer = 0;
    } else {
        timer += Time::deltaTime();
    }
    if (total_time <= 0) {
        // A fractional start can step below zero, as 0.5 goes to -0.5, so the count is set back to
        // 0 before the label is written for the last time.
        total_time = 0;
        if (text_timer) text_timer->text = format(total_time);
        active = false;
        show_lose_panel();
    }
}

void Level_5_timer::btn_start_game() {
    active = true;
    show(btn_start, false);
    show(guide, false);
    // A box must have been chosen by now for a shape to be enabled; without one only the clock
    // starts.
    if (control_script && control_script->control_dalgona_chosen)
        control_script->control_dalgona_chosen->active = true;
}

void Level_5_timer::show_lose_panel() {
    // The time-out also ends the carving, so carving on can no longer win
    // or break the cookie after it.
    Level_5_Control_Dalgona* shape =
        control_script ? control_script->control_dalgona_chosen.get() : nullptr;
    Attempt& attempt = control_script ? control_script->attempt : solo_;
    // Settling comes before any effect. If the carving has already been won or lost, the time-out
    // changes nothing: no camera move, no panel, and the shape is left alone.
    if (!attempt.settle(Result::Lost, "lose timeout")) return;
    if (shape) shape->stop_carving();
    startRoutine(loseSequence());
}

Routine Level_5_timer::loseSequence() {
    // The camera move takes 1 s and the panel delay is 3.5 s, so the loss view is reached before
    // the panel covers it.
    if (auto* cam = world().findObjectOfType<Level_5_cam>()) cam->lose_move();
    Attempt& attempt = control_script ? control_script->attempt : solo_;
    co_await attempt.conclude(
        Result::Lost, {.delay = kLosePanelDelay, .panel = lose_panel, .hide = InGame_panel});
}

} // namespace game

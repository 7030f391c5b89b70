/*
 * Counts the bridge's time down and turns its end into a loss. While active, update gathers frame
 * time into ticks, takes one off the total per tick and rewrites the label. At zero it stops
 * itself and starts the losing routine, which claims the result on the attempt shared with the
 * bridge before it breaks anything.
 */
#include "levels/glassbridge/Level_4_Timer.h"

#include <cmath>
#include <cstdio>

#include "core/show.h"
#include "levels/glassbridge/Level_4_Controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_4_Timer)

void Level_4_Timer::reflect(Reflector<Level_4_Timer>& r) {
    r.field("lose_panel", &Level_4_Timer::lose_panel);
    r.field("InGame_panel", &Level_4_Timer::InGame_panel);
    r.field("active", &Level_4_Timer::active);
    r.field("text_timer", &Level_4_Timer::text_timer);
    r.field("total_time", &Level_4_Timer::total_time);
    r.field("max_time", &Level_4_Timer::max_time);
    r.field("timer", &Level_4_Timer::timer);
    r.field("control_script", &Level_4_Timer::control_script);
    r.requireSet("text_timer", &Level_4_Timer::text_timer);
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_4_Timer&>(c);
        if (!(self.max_time > 0)) return "max_time: a tick must last more than 0 s";
        if (!(self.total_time >= 0)) return "total_time: must not be negative";
        return {};
    });
}

std::string Level_4_Timer::secondsText(float seconds) {
    char buf[32];
    // %g alone would print 1000000 as 1e+06, so whole numbers below a billion go through an
    // integer.
    if (seconds == std::trunc(seconds) && std::fabs(seconds) < 1e9f)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(seconds));
    else
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
    return buf;
}

void Level_4_Timer::showTime() {
    if (text_timer) text_timer->text = secondsText(total_time);
}

void Level_4_Timer::start() {
    control_script = Ref<Level_4_Controller>(world().findObjectOfType<Level_4_Controller>(true));
    showTime();
}

void Level_4_Timer::update() {
    if (!active) return;
    // The frame that fills the tick only adds its time; the next one takes the second off and
    // starts again from 0.
    if (timer >= max_time) {
        // A fractional total ends at zero instead of passing it: 0.5 - 1 gives -0.5, which is
        // raised to 0.
        total_time = std::max(0.0f, total_time - 1);
        showTime();
        timer = 0;
    } else {
        timer += Time::deltaTime();
    }
    // Checked outside the tick, so a total of 0 at the start ends the countdown on its first
    // active update.
    if (total_time <= 0) {
        total_time = 0;
        showTime();
        // Cleared before the routine starts, so later frames return early and cannot start a
        // second ending.
        active = false;
        startRoutine(show_lose_panel());
    }
}

Routine Level_4_Timer::show_lose_panel() {
    // The bridge holds the attempt: a fall or the finish before the time-out
    // stands. Without a bridge the countdown still ends in its panel.
    Attempt& attempt = control_script ? control_script->attempt : solo_;
    // Settling comes before the shattering: if the crossing already has its result, the bridge is
    // left alone and this routine shows no panel.
    if (!attempt.settle(Result::Lost, "lose timer")) co_return;
    if (control_script) control_script->break_all_glasses_and_player_fall_timeOut();
    co_await attempt.conclude(Result::Lost, {.delay = kLosePanelDelay,
                                             .reveal = Level_4_Controller::playLose,
                                             .panel = lose_panel,
                                             .hide = InGame_panel});
}

} // namespace game

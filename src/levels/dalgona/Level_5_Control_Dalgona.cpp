/*
 * Runs the carving of one cookie shape from press to result. While active is set, each update
 * turns the pointer into movement along the path, times the press, and then compares the needle's
 * trail with the next checkpoint. Both outcomes clear active and go through the level's shared
 * Attempt, which lets only the first result start its closing routine. That routine stops the
 * countdown, moves the camera and waits for the attempt to conclude with the matching panel.
 */
#include "levels/dalgona/Level_5_Control_Dalgona.h"

#include "core/show.h"
#include "levels/dalgona/Level_5_cam.h"
#include "levels/dalgona/Level_5_controller.h"
#include "levels/dalgona/Level_5_timer.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "services/mobile_ads_script.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_5_Control_Dalgona)

void Level_5_Control_Dalgona::reflect(Reflector<Level_5_Control_Dalgona>& r) {
    r.field("dot_path", &Level_5_Control_Dalgona::dot_path);
    r.field("anim", &Level_5_Control_Dalgona::anim);
    r.field("list_dalgona_part_pos", &Level_5_Control_Dalgona::list_dalgona_part_pos);
    r.field("dalgona_center", &Level_5_Control_Dalgona::dalgona_center);
    r.field("dalgona_parts", &Level_5_Control_Dalgona::dalgona_parts);
    r.field("dalgona_break_parts", &Level_5_Control_Dalgona::dalgona_break_parts);
    r.field("dalgona_center_break_parts", &Level_5_Control_Dalgona::dalgona_center_break_parts);
    r.field("actual_part", &Level_5_Control_Dalgona::actual_part);
    r.field("needle", &Level_5_Control_Dalgona::needle);
    r.field("active", &Level_5_Control_Dalgona::active);
    r.field("max_time", &Level_5_Control_Dalgona::max_time);
    r.field("timer", &Level_5_Control_Dalgona::timer);
    r.field("actual_anim", &Level_5_Control_Dalgona::actual_anim);
    r.field("vibrate_timer_success", &Level_5_Control_Dalgona::vibrate_timer_success);
    r.field("vibrate_max_times_success", &Level_5_Control_Dalgona::vibrate_max_times_success);
    r.field("vibrate_timer_failure", &Level_5_Control_Dalgona::vibrate_timer_failure);
    r.field("vibrate_max_times_failure", &Level_5_Control_Dalgona::vibrate_max_times_failure);
    r.field("timer_script", &Level_5_Control_Dalgona::timer_script);
    r.method("show_win", &Level_5_Control_Dalgona::show_win);
    r.method("show_lose", &Level_5_Control_Dalgona::show_lose);
    r.requireSet("dot_path", &Level_5_Control_Dalgona::dot_path);
    r.requireSet("needle", &Level_5_Control_Dalgona::needle);
    // The checkpoint number also indexes both part lists, so each must be at least as long as the
    // checkpoint list; extra entries are accepted. Four checkpoints with three parts are reported.
    r.require([](const Component& c) -> std::string {
        auto& d = static_cast<const Level_5_Control_Dalgona&>(c);
        size_t n = d.list_dalgona_part_pos.size();
        if (n == 0) return "field 'list_dalgona_part_pos' needs at least one checkpoint";
        if (d.dalgona_parts.size() < n)
            return "field 'dalgona_parts' has " + std::to_string(d.dalgona_parts.size()) +
                   " entries for " + std::to_string(n) + " checkpoints";
        if (d.dalgona_break_parts.size() < n)
            return "field 'dalgona_break_parts' has " +
                   std::to_string(d.dalgona_break_parts.size()) + " entries for " +
                   std::to_string(n) + " checkpoints";
        return {};
    });
}

void Level_5_Control_Dalgona::start() {
    // Only the record of the current animation is set; nothing is played, so a request for the
    // idle animation right after start is skipped as already current.
    actual_anim = "needle_idle";
    if (GameObject* ads = world().find("AdManager"))
        if (auto* script = ads->getComponent<MobileAdsScript>()) script->RequestInterstitial();
}

void Level_5_Control_Dalgona::update() {
    if (!active) return;
    if (Input::pointerDown()) {
        if (dot_path) dot_path->play();
        animate_needle("needle_zigzag_simple");
    }
    if (Input::pointerUp()) {
        if (dot_path) dot_path->pause();
        animate_needle("needle_idle");
        // Letting go clears the press time, so max_time limits a single press and not the sum of
        // several.
        timer = vibrate_timer_success = vibrate_timer_failure = 0;
    }
    if (Input::pointerHeld()) check_click_timeout();
    // A press that just broke the cookie ends the attempt: no checkpoint
    // may still win it in the same frame.
    if (active) check_reached_finish_part();
}

namespace level5_dalgona {
void pace(float& timer, float period) {
    if (timer >= period)
        timer = 0;
    else
        timer += Time::deltaTime();
}
} // namespace level5_dalgona

void Level_5_Control_Dalgona::success_vibrate() {
    level5_dalgona::pace(vibrate_timer_success, vibrate_max_times_success);
}

void Level_5_Control_Dalgona::failure_vibrate() {
    level5_dalgona::pace(vibrate_timer_failure, vibrate_max_times_failure);
}

// Called on each frame the pointer is held. With max_time at 5 the needle shakes from 3.5 seconds
// on. The frame that brings the timer to 5 still counts as a warning; the next held frame breaks
// the cookie.
void Level_5_Control_Dalgona::check_click_timeout() {
    if (timer < max_time) {
        timer += Time::deltaTime();
        if (timer >= max_time - kWarning) {
            animate_needle("needle_zigzag_timeout");
            failure_vibrate();
        } else {
            success_vibrate();
        }
        return;
    }
    // Cleared before the loss is shown, because update looks at it right after this call to decide
    // whether a checkpoint may still count.
    active = false;
    Log::info("timeout");
    if (dot_path) dot_path->pause();
    animate_needle("needle_idle");
    show_lose();
}

namespace level5_dalgona {
// The point of segment a–b nearest to p.
Vec3 nearestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The clamp keeps the point between the ends: for a at x 0, b at x 2 and p at x 3, the ratio 6
    // / 4 becomes 1 and the result is b. When a and b coincide the result is a, which avoids a
    // division by zero.
    float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}
// Bounds the memory and the per-frame search when the needle travels long without reaching a
// checkpoint; beyond this many points the oldest is dropped.
constexpr size_t kTrailCap = 512;
} // namespace level5_dalgona

// Records the needle's position, then looks for the current checkpoint along the recorded trail.
// At most one checkpoint is taken per call; a second one passed in the same frame is found in the
// kept trail on the next call.
void Level_5_Control_Dalgona::check_reached_finish_part() {
    int n = static_cast<int>(list_dalgona_part_pos.size());
    if (!needle || actual_part >= n) return;
    Vec3 at = needle->position();
    // A needle at rest adds no points. After this line the trail holds at least one, which the
    // reads of trail_[0] below rely on.
    if (trail_.empty() || trail_.back() != at) trail_.push_back(at);
    if (trail_.size() > level5_dalgona::kTrailCap) trail_.erase(trail_.begin());
    Vec3 goal = list_dalgona_part_pos[static_cast<size_t>(actual_part)];
    // The trail since the last checkpoint, not only where the needle stands
    // now: a needle faster than the reach per frame must not skip one.
    size_t hit = trail_.size();
    Vec3 where = trail_[0];
    // A single point forms no segment, so its own distance is tested.
    if (trail_.size() == 1) {
        if (glm::distance(trail_[0], goal) <= kReach) hit = 0;
    } else {
        // Searches from the oldest segment and stops at the first within reach, so that as much of
        // the later trail as possible is left for the next checkpoint.
        for (size_t i = 0; i + 1 < trail_.size(); ++i) {
            Vec3 p = level5_dalgona::nearestOnSegment(trail_[i], trail_[i + 1], goal);
            if (glm::distance(p, goal) <= kReach) {
                hit = i;
                where = p;
                break;
            }
        }
    }
    // hit still equal to the size means nothing was found; a real hit is always a smaller index.
    if (hit == trail_.size()) return;
    // Reached: what lies after the reaching point may hold the next one.
    std::vector<Vec3> rest{where};
    // The new trail starts at the reaching point and goes on with the points after the segment's
    // start: with points A, B, C and a hit on A–B, it becomes the reaching point, B, C.
    rest.insert(rest.end(), trail_.begin() + static_cast<long>(hit) + 1, trail_.end());
    trail_ = std::move(rest);
    // With three checkpoints, 0 and 1 cut their stretch and move on, while 2 falls through to the
    // win. actual_part stays at the last index then.
    if (actual_part < n - 1) {
        cutStretch(actual_part);
        ++actual_part;
        return;
    }
    active = false;
    cutStretch(actual_part);
    animate_needle("needle_idle");
    show_win();
}

// Swaps the whole stretch for its cut version. Each list is checked on its own, so an index beyond
// one of them skips just that half.
void Level_5_Control_Dalgona::cutStretch(int i) {
    auto k = static_cast<size_t>(i);
    if (k < dalgona_parts.size()) show(dalgona_parts[k], false);
    if (k < dalgona_break_parts.size()) show(dalgona_break_parts[k], true);
}

// Repeated requests for the current animation are dropped, so the warning, which asks on every
// held frame, does not restart it. The name is recorded even without an animator.
void Level_5_Control_Dalgona::animate_needle(const std::string& name) {
    if (name == actual_anim) return;
    if (anim) anim->play(name);
    actual_anim = name;
}

Attempt& Level_5_Control_Dalgona::attempt() {
    // Looked up on first use and kept; while no controller is found, each call searches again and
    // the shape's own attempt serves instead.
    if (!controller_)
        controller_ = Ref<Level_5_controller>(world().findObjectOfType<Level_5_controller>(true));
    return controller_ ? controller_->attempt : solo_;
}

bool Level_5_Control_Dalgona::finished() {
    return attempt().settled();
}

// Halts the needle and clears the press timers without settling a result; that is left to the
// caller.
void Level_5_Control_Dalgona::stop_carving() {
    active = false;
    if (dot_path) dot_path->pause();
    animate_needle("needle_idle");
    timer = vibrate_timer_success = vibrate_timer_failure = 0;
}

void Level_5_Control_Dalgona::stopCountdown() {
    auto* t = world().findObjectOfType<Level_5_timer>(true);
    // Replaces whatever the field held with the timer found now, or empties it if there is none.
    timer_script = Ref<Level_5_timer>(t);
    if (!t) return;
    t->active = false;
    t->gameObject().setActive(false);
}

void Level_5_Control_Dalgona::show_win() {
    // settle refuses once a result stands, so a win and a loss can never both start their
    // sequence.
    if (!attempt().settle(Result::Won, "you won")) return;
    startRoutine(winSequence());
}

void Level_5_Control_Dalgona::show_lose() {
    if (!attempt().settle(Result::Lost, "you lose")) return;
    startRoutine(loseSequence());
}

// Relies on controller_ having been filled by attempt(), which show_win and show_lose call before
// their routine starts. Without a controller there is no panel to name.
Ending Level_5_Control_Dalgona::ending(bool won) {
    Level_5_controller* c = controller_.get();
    return {.delay = kPanelDelay, .panel = c ? (won ? c->win_panel : c->lose_panel) : nullptr};
}

Routine Level_5_Control_Dalgona::winSequence() {
    stopCountdown();
    if (auto* cam = world().findObjectOfType<Level_5_cam>()) cam->win_move();
    co_await attempt().conclude(Result::Won, ending(true));
}

Routine Level_5_Control_Dalgona::loseSequence() {
    stopCountdown();
    if (auto* cam = world().findObjectOfType<Level_5_cam>()) cam->lose_move();
    show(dalgona_center, false);
    for (auto& piece : dalgona_center_break_parts)
        show(piece, true);
    // Shows the stretch being carved as broken unless it is the last one: with four checkpoints
    // this applies to stretches 0 to 2.
    if (actual_part < static_cast<int>(list_dalgona_part_pos.size()) - 1) cutStretch(actual_part);
    co_await attempt().conclude(Result::Lost, ending(false));
}

} // namespace game

/*
 * Learns a path from panel colours, then replays it by button. drive() runs in phases: while the
 * tap-to-start screen shows, watchBlink() fills path_; afterwards presses_ is both the count of
 * presses and the step handed to choose(). A press is released on the next call, and waitHidden_
 * holds back the next jump until the buttons have gone.
 */
#include "bots/GlassTapBot.h"

#include <string>

#include "bots/BotSight.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"
#include "platform/render/mesh_renderer.h"

namespace game {
using namespace ls;

namespace glass_tap_bot {
// A panel the player sees lit green right now.
bool looksGreen(const std::string& path) {
    GameObject* g = world().findPath(path);
    auto* mr = g ? g->getComponent<MeshRenderer>() : nullptr;
    if (!mr) return false;
    const Color& c = mr->drawnMaterial().color;
    return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f;
}
} // namespace glass_tap_bot

GlassTapBot::Side GlassTapBot::choose(const Path& path, int step, bool playToWin) {
    if (step >= kPairs) return Side::Left; // the finish: either button
    // path has no entry at kPairs, so the finish check has to come first.
    Side safe = path[step];
    if (safe == Side::Unknown) return Side::Unknown;
    if (playToWin || step > 0) return safe;
    return safe == Side::Left ? Side::Right : Side::Left;
}

void GlassTapBot::watchBlink() {
    for (int i = 0; i < kPairs; ++i) {
        std::string n = "Glass" + std::to_string(i);
        // A column not green on this frame leaves the entry alone, so the path builds up over the
        // blink.
        if (glass_tap_bot::looksGreen("/LeftCubes/" + n)) path_[i] = Side::Left;
        if (glass_tap_bot::looksGreen("/RightCubes/" + n)) path_[i] = Side::Right;
    }
}

bool GlassTapBot::press(InputState& input, const char* path) {
    auto at = screenPoint(path);
    if (!at) return false;
    input.press(*at);
    releaseIn_ = 1;
    return true;
}

void GlassTapBot::drive(InputState& input) {
    if (releaseIn_ > 0) {
        if (--releaseIn_ == 0) input.release(input.pointerPosition);
        return;
    }
    if (shownOnScreen("/Canvas/GameOver") || shownOnScreen("/Canvas/LevelComplete")) return;
    if (shownOnScreen("/Canvas/TapToStart")) {
        watchBlink();
        watched_ += Time::deltaTime();
        // The timer is not reset, so a press that finds no screen point is tried again on the next
        // frame.
        if (watched_ >= kWatchSeconds) press(input, "/Canvas/TapToStart");
        return;
    }
    bool buttons = shownOnScreen("/Canvas/GamePLay/LeftButton");
    if (waitHidden_) {
        if (!buttons) waitHidden_ = false;
        return;
    }
    // Steps 0 to 13 are the pairs and step 14 the finish, so pressing stops once presses_ is 15.
    if (!buttons || presses_ > kPairs) return;
    Side side = choose(path_, presses_, win_);
    if (side == Side::Unknown) return; // never saw this pair blink: do not guess
    if (press(input, side == Side::Left ? "/Canvas/GamePLay/LeftButton"
                                        : "/Canvas/GamePLay/RightButton")) {
        ++presses_;
        // The finishing press leaves the buttons up; every other hides them.
        waitHidden_ = presses_ <= kPairs;
    }
}

} // namespace game

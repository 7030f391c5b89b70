#include "bots/MarblesBot.h"

#include <cmath>
#include <string>

#include "bots/BotSight.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace marbles_bot {
constexpr const char* kPanel = "/PlayCanvas/MarblePanel";
// The marker crosses the track in 0.3 s, an eighteenth of it a frame at
// 60 fps, and a tap lands a frame after it is seen: this window is seen on
// every pass and still lands inside the green zone.
constexpr float kWinWindow = 0.04f; // the green zone is 0.2 of the track wide
constexpr float kLoseWindow = 0.33f; // beyond 0.1 is a throw to the side

std::optional<Vec2> at(const std::string& path) {
    return shownOnScreen(path) ? screenPoint(path) : std::nullopt;
}

} // namespace marbles_bot

MarblesBot::View MarblesBot::look() const {
    using namespace marbles_bot;
    View v;
    v.startShown = shownOnScreen("/Canvas/StartPanel");
    v.finished = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    v.playing = shownOnScreen(kPanel);
    // Whole paths as literals: GCC 12 misreads string concatenation here as
    // an out-of-bounds copy (-Warray-bounds) once the calls are inlined.
    static const char* const kIcons[] = {
        "/PlayCanvas/MarblePanel/Icons/Icon0", "/PlayCanvas/MarblePanel/Icons/Icon1",
        "/PlayCanvas/MarblePanel/Icons/Icon2", "/PlayCanvas/MarblePanel/Icons/Icon3",
        "/PlayCanvas/MarblePanel/Icons/Icon4"};
    for (const char* path : kIcons) {
        GameObject* icon = world().findPath(path);
        if (icon && !icon->activeSelf()) ++v.marblesHandedOut;
    }
    // The two outer zones span 0.1 … 0.9 of the track between their centres.
    auto left = at("/PlayCanvas/MarblePanel/Aim/Track/ZoneLeft");
    auto right = at("/PlayCanvas/MarblePanel/Aim/Track/ZoneRight");
    auto middle = at("/PlayCanvas/MarblePanel/Aim/Track/ZoneMiddle");
    auto marker = at("/PlayCanvas/MarblePanel/Aim/Track/Marker");
    if (left && right && middle && marker && right->x > left->x)
        v.markerFromMiddle = (marker->x - middle->x) / ((right->x - left->x) / 0.6f);
    return v;
}

bool MarblesBot::shouldThrow(const View& v, int thrown, bool playToWin) {
    if (!v.playing || v.finished || v.startShown || !v.markerFromMiddle) return false;
    if (v.marblesHandedOut <= thrown) return false; // the next marble is not there yet
    float off = *v.markerFromMiddle;
    if (playToWin) return std::abs(off) < marbles_bot::kWinWindow;
    // Losing, it throws to the left and to the right in turn.
    return thrown % 2 ? off > marbles_bot::kLoseWindow : off < -marbles_bot::kLoseWindow;
}

float MarblesBot::lead(float off, float perSecond, float ahead) {
    float at = off + perSecond * ahead;
    for (int bounce = 0; bounce < 4 && std::abs(at) > 0.5f; ++bounce)
        at = at > 0 ? 1.0f - at : -1.0f - at;
    return at;
}

void MarblesBot::drive(InputState& input) {
    View v = look();
    // A player slowed to a person's pace times the throw ahead of the
    // marker, by the time the finger takes to follow.
    std::optional<float> seen = v.markerFromMiddle;
    float dt = Time::deltaTime();
    if (float ahead = static_cast<float>(Bots::reactionSeconds());
        ahead > 0 && seen && lastSeen_ && dt > 0)
        v.markerFromMiddle = lead(*seen, (*seen - *lastSeen_) / dt, ahead);
    lastSeen_ = seen;
    if (pressFrames_ > 0) {
        if (--pressFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    auto tap = [&](const char* path) {
        auto p = marbles_bot::at(path);
        if (!p) return false;
        input.press(*p);
        pressFrames_ = 1;
        return true;
    };
    if (v.startShown) {
        tap("/Canvas/StartPanel/Card/StartButton");
        return;
    }
    if (shouldThrow(v, thrown_, win_) && tap("/PlayCanvas/MarblePanel/ThrowButton")) ++thrown_;
}

} // namespace game

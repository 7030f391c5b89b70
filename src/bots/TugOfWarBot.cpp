#include "bots/TugOfWarBot.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace tugofwar_bot {
GameObject* shownAt(const char* path) {
    GameObject* g = world().findPath(path);
    return g && g->activeInHierarchy() ? g : nullptr;
}
std::optional<float> screenX(const char* path) {
    GameObject* g = shownAt(path);
    auto at = g ? ScreenLocators::locate(*g) : std::nullopt;
    return at ? std::optional<float>(at->x) : std::nullopt;
}
} // namespace tugofwar_bot

TugOfWarBot::View TugOfWarBot::look() const {
    View v;
    v.startShown = tugofwar_bot::shownAt("/Canvas/StartPanel") != nullptr;
    v.arrowX = tugofwar_bot::screenX("/Canvas/GaugePanel/Bar/Arrow");
    v.markerX = tugofwar_bot::screenX("/Canvas/GaugePanel/Bar/Marker");
    return v;
}

// With the arrow at 300 and the marker at 320, the winning bot taps and the losing one waits; at
// 320 each, the winning bot still taps.
bool TugOfWarBot::wantsTap(const View& v, bool playToWin) {
    if (v.startShown || !v.arrowX || !v.markerX) return false;
    // Losing: the arrow starts below the marker and is left to sink; one
    // found above it is pushed further up, out of reach.
    return playToWin ? *v.arrowX <= *v.markerX : *v.arrowX > *v.markerX;
}

void TugOfWarBot::drive(InputState& input) {
    // The release takes a whole call, so taps come at most every second frame.
    if (pressed_) {
        input.release(input.pointerPosition);
        pressed_ = false;
        return;
    }
    View v = look();
    if (v.startShown) {
        GameObject* button = world().findPath("/Canvas/StartPanel/Card/StartButton");
        if (auto at = button ? ScreenLocators::locate(*button) : std::nullopt) {
            input.press(*at);
            // Set only when a press was made; otherwise the button is looked for again next call.
            pressed_ = true;
        }
        return;
    }
    if (wantsTap(v, win_)) {
        // Over the arena, clear of every button.
        input.press({input.screenSize.x * 0.5f, input.screenSize.y * 0.7f});
        pressed_ = true;
    }
}

} // namespace game

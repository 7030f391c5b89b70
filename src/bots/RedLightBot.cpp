/*
 * Each frame look() gathers what is shown, decide() turns it into a stick push, and drive() writes
 * that push to the input. The START press comes first and is released on the next call, which
 * leaves the stick untouched.
 */
#include "bots/RedLightBot.h"

#include "bots/BotSight.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

RedLightBot::View RedLightBot::look() const {
    View v;
    v.startShown = shownOnScreen("/Canvas/StartPanel");
    v.green = shownOnScreen("/Canvas/GamePlayPanel/Lights/GreenSignal");
    v.yellow = shownOnScreen("/Canvas/GamePlayPanel/Lights/YellowSignal");
    v.red = shownOnScreen("/Canvas/GamePlayPanel/Lights/RedSignal");
    v.finished = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    // For a unit forward vector, 0.97 allows about 14 degrees off the +z axis; with no doll found
    // the flag keeps its default, true.
    if (GameObject* doll = world().find("girlEnem"))
        v.dollLooksAway = doll->transform().forward().z > 0.97f;
    return v;
}

Vec2 RedLightBot::decide(const View& v, bool playToWin) {
    if (v.finished || v.startShown) return {0, 0};
    if (playToWin)
        return v.green && !v.yellow && !v.red && v.dollLooksAway ? Vec2(0, 1) : Vec2(0, 0);
    return v.red ? Vec2(0, 1) : Vec2(0, 0);
}

void RedLightBot::drive(InputState& input) {
    View v = look();
    if (pressFrames_ > 0) {
        if (--pressFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    if (v.startShown) {
        if (auto at = screenPoint("/Canvas/StartPanel/Card/StartButton")) {
            input.press(*at);
            pressFrames_ = 1;
        }
        return;
    }
    input.stick = decide(v, win_);
    // The flag drops along with a centred stick.
    input.scriptStick = input.stick != Vec2(0, 0);
}

} // namespace game

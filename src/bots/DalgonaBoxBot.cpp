/*
 * Plays the level as a loop run once per drive() call: finish a tap in progress, look at the
 * screen, then tap a box, tap START or carve. Carving alternates timed presses and lifts, with
 * holdFinger() deciding from the current view and the time since the finger last changed.
 */
#include "bots/DalgonaBoxBot.h"

#include "bots/BotSight.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace dalgona_box_bot {
const char* const kBoxes[] = {"/BoxPink", "/BoxTeal", "/BoxGold"};
const char* const kStart = "/Canvas/TimerPanel/Guide/Card/StartButton";
} // namespace dalgona_box_bot

DalgonaBoxBot::View DalgonaBoxBot::look() const {
    View v;
    v.finished = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    v.choosing = shownOnScreen("/Canvas/ChooseBox");
    v.startShown = shownOnScreen(dalgona_box_bot::kStart);
    // The START button sits under the same TimerPanel as the countdown, so it is ruled out
    // explicitly.
    v.carving = shownOnScreen("/Canvas/TimerPanel/TimerPill") && !v.startShown && !v.finished;
    // Only the chosen shape's needle is on screen.
    if (GameObject* needle = world().find("Needle"))
        if (auto* a = needle->getComponent<Animator>())
            v.shaking = a->currentState() == "needle_zigzag_timeout";
    return v;
}

bool DalgonaBoxBot::holdFinger(const View& v, bool playToWin, bool held, float heldFor) {
    if (!v.carving) return false;
    if (!playToWin) return true;
    // To win, a press ends at 2 seconds or at the first sight of shaking, and the next one waits
    // for 0.25 seconds of lift.
    if (held) return heldFor < kPressSeconds && !v.shaking;
    return heldFor >= kLiftSeconds;
}

void DalgonaBoxBot::drive(InputState& input) {
    if (tapFrames_ > 0) {
        if (--tapFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    View v = look();
    auto tap = [&](GameObject* target) {
        if (auto at = target ? ScreenLocators::locate(*target) : std::nullopt) {
            input.press(*at);
            // The release comes on the next drive() call. If the target can't be located, nothing
            // is pressed and a later call tries again.
            tapFrames_ = 1;
        }
    };
    if (v.choosing) {
        for (const char* path : dalgona_box_bot::kBoxes) {
            GameObject* box = world().findPath(path);
            if (box && box->activeInHierarchy()) return tap(box);
        }
        return;
    }
    if (v.startShown) {
        phase_ = 0;
        return tap(world().findPath(dalgona_box_bot::kStart));
    }
    // Only the bot's own carving press is lifted: a script may press too.
    bool want = holdFinger(v, win_, holding_, phase_);
    Vec2 centre = input.screenSize * 0.5f;
    if (want && !holding_)
        input.press(centre);
    else if (!want && holding_)
        input.release(centre);
    // Compares with the old holding_, so it must run before the assignment below: a change
    // restarts the clock at 0, otherwise the frame time is added.
    phase_ = want == holding_ ? phase_ + Time::deltaTime() : 0;
    holding_ = want;
}

} // namespace game

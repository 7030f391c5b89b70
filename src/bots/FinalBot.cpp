#include "bots/FinalBot.h"

#include <algorithm>
#include <cmath>

#include "bots/BotSight.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen_locator.h"

namespace game {
using namespace ls;

namespace final_bot {
// How far ahead (units) the bot looks for food, and how far behind it gives up.
constexpr float kLookAhead = 14, kBehind = 0.3f;
constexpr float kMaxDrag = 24; // pixels per frame, a quick finger
} // namespace final_bot

float FinalBot::dragToward(float contestantX, float foodX, float maxStep) {
    return std::clamp((foodX - contestantX) * 0.5f, -maxStep, maxStep);
}

FinalBot::View FinalBot::look() const {
    View v;
    v.startShown = shownOnScreen("/Canvas/StartPanel");
    v.fightShown = shownOnScreen("/FightCanvas/FightPanel");
    v.finished = shownOnScreen("/Canvas/WinPanel") || shownOnScreen("/Canvas/LosePanel");
    Camera* cam = Camera::main();
    GameObject* me = world().find("Contestant");
    if (!cam || !me) return v;
    Vec3 at = me->transform().position();
    v.contestantX = cam->worldToScreenPoint(at).x;
    // The nearest food ahead: what a player aims for next.
    float best = final_bot::kLookAhead;
    for (GameObject* f : world().findAllWithTag("food")) {
        Vec3 p = f->transform().position();
        float ahead = p.z - at.z;
        if (ahead < final_bot::kBehind || ahead > best) continue;
        best = ahead;
        v.foodX = cam->worldToScreenPoint({p.x, at.y, p.z}).x;
    }
    return v;
}

void FinalBot::tapKick(InputState& input) {
    if (auto at = screenPoint("/FightCanvas/FightPanel/KickButton")) {
        input.press(*at);
        kickFrames_ = 1;
        kicked_ = true;
    }
}

void FinalBot::drive(InputState& input) {
    if (kickFrames_ > 0) {
        if (--kickFrames_ == 0) input.release(input.pointerPosition);
        return;
    }
    View v = look();
    if (v.finished) {
        // Lift the finger once; the panel's buttons are the player's choice.
        if (!lifted_ && input.pointerHeld) input.release(input.pointerPosition);
        lifted_ = true;
        return;
    }
    Vec2 screen = input.screenSize;
    if (v.fightShown) {
        if (input.pointerHeld) {
            input.release(input.pointerPosition);
            return;
        }
        if (win_ && !kicked_) tapKick(input);
        return;
    }
    // Read the start card a moment, then press low on the screen and keep
    // the finger down.
    if (v.startShown && ++startFrames_ < kReadFrames) return;
    if (!input.pointerHeld) {
        input.press({screen.x * 0.5f, screen.y * 0.25f});
        return;
    }
    if (!win_ || !v.contestantX || !v.foodX) return;
    float dx = dragToward(*v.contestantX, *v.foodX, final_bot::kMaxDrag);
    Vec2 p = input.pointerPosition;
    if (p.x + dx < 0 || p.x + dx > screen.x) {
        // At the edge of the glass: lift the finger; the next frame presses again.
        input.release(p);
        return;
    }
    input.move({p.x + dx, p.y});
}

} // namespace game

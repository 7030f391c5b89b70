/*
 * Spends each frame on the first thing that applies: a gesture in progress, a held finger, a menu,
 * then the ball.
 */
#include "bots/BallGameBot.h"

#include "platform/input/input.h"

namespace game {
using namespace ls;

void BallGameBot::drive(InputState& input) {
    if (gesture_.playing()) {
        gesture_.play(input);
        return;
    }
    if (input.pointerHeld) { // the press on PLAY
        input.release(input.pointerPosition);
        return;
    }
    if (RestingBall::shown("/Canvas/Game over menu")) return;
    if (RestingBall::shown("/Canvas/Start menu")) {
        RestingBall::press(input, "/Canvas/Start menu/Card/PlayButton");
        return;
    }
    // Called before the cooldown test, so the ball is observed even on frames whose sighting is
    // dropped.
    auto seen = ball_.look();
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (!seen) return;
    play(*seen, gesture_);
    cooldown_ = cooldownFrames_;
}

} // namespace game

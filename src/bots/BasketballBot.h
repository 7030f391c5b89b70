// Plays basketball through the input state: flicks each ball as it comes to
// rest, straight up at the hoop (to score) or hard to the side (to score
// nothing).
#pragma once

#include "bots/BallGameBot.h"

namespace game {

class BasketballBot final : public BallGameBot {
public:
    explicit BasketballBot(bool playToWin) : BallGameBot("Basketball", 30), win_(playToWin) {}

    // Where the finger goes from the ball's centre: up past its edge, and
    // far sideways for a throw that misses.
    static ls::Vec2 flickEnd(const RestingBall::Seen& ball, bool playToWin);

private:
    void play(const RestingBall::Seen& ball, Gesture& gesture) override;
    bool win_;
};

} // namespace game

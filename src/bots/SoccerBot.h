// Plays soccer through the input state: swipes each ball waiting on the spot
// up toward the goal, about two and a half ball heights long, which lands it
// in the 30 zone (to score); or only taps the ball, which never kicks it (to
// score nothing).
#pragma once

#include "bots/BallGameBot.h"

namespace game {

class SoccerBot final : public BallGameBot {
public:
    explicit SoccerBot(bool playToWin) : BallGameBot("Football", 20), win_(playToWin) {}

    // The end of the kicking swipe for a ball seen on screen.
    static ls::Vec2 swipeEnd(const RestingBall::Seen& ball);

private:
    void play(const RestingBall::Seen& ball, Gesture& gesture) override;
    bool win_;
};

} // namespace game

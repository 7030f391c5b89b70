// The common play of the ball-game bots: tap PLAY on the start menu, then
// whenever a ball comes to rest on its spot, play one gesture on it (the
// game's bot chooses which), and stop once the game-over menu shows.
#pragma once

#include <string>

#include "bots/Gesture.h"
#include "bots/RestingBall.h"
#include "platform/input/bot.h"

namespace game {

class BallGameBot : public ls::Bot {
public:
    // `ballName`: the name the balls carry; `cooldownFrames`: frames to wait
    // after a gesture before looking for the next ball.
    BallGameBot(std::string ballName, int cooldownFrames)
        : ball_(std::move(ballName)), cooldownFrames_(cooldownFrames) {}
    void drive(ls::InputState& input) final;

protected:
    // The gesture for a ball seen at rest.
    virtual void play(const RestingBall::Seen& ball, Gesture& gesture) = 0;

private:
    RestingBall ball_;
    Gesture gesture_;
    int cooldownFrames_;
    int cooldown_ = 0;
};

} // namespace game

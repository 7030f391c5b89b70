/*
 * Supplies the gesture for a ball, by the chosen outcome.
 */
#include "bots/SoccerBot.h"

namespace game {
using namespace ls;

Vec2 SoccerBot::swipeEnd(const RestingBall::Seen& ball) {
    // A radius of 50 pixels gives a 230-pixel swipe.
    return ball.at + Vec2(0, ball.radius * 2 * 2.3f);
}

void SoccerBot::play(const RestingBall::Seen& ball, Gesture& gesture) {
    if (win_)
        gesture.swipe(ball.at, swipeEnd(ball), 4);
    else
        gesture.tap(ball.at);
}

} // namespace game

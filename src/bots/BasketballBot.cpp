#include "bots/BasketballBot.h"

namespace game {
using namespace ls;

Vec2 BasketballBot::flickEnd(const RestingBall::Seen& ball, bool playToWin) {
    // Up and out of the ball: the throw happens as the finger leaves it.
    Vec2 up(0, ball.radius * 1.6f);
    return ball.at + (playToWin ? up : up + Vec2(ball.radius * 3.0f, 0));
}

void BasketballBot::play(const RestingBall::Seen& ball, Gesture& gesture) {
    gesture.swipe(ball.at, flickEnd(ball, win_), 4);
}

} // namespace game

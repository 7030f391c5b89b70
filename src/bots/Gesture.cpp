/*
 * Queues finger steps and sends the oldest one per play() call. A gesture added while another is
 * playing is appended and follows it.
 */
#include "bots/Gesture.h"

#include "platform/input/input.h"

namespace game {
using namespace ls;

void Gesture::swipe(Vec2 from, Vec2 to, int steps) {
    steps_.push_back({Step::Down, from});
    // With 4 steps the moves land at 25, 50, 75 and 100 percent of the way.
    for (int i = 1; i <= steps; ++i)
        steps_.push_back({Step::Move, from + (to - from) * (static_cast<float>(i) / steps)});
    steps_.push_back({Step::Up, to});
}

void Gesture::tap(Vec2 at) {
    steps_.push_back({Step::Down, at});
    steps_.push_back({Step::Up, at});
}

void Gesture::play(InputState& input) {
    if (steps_.empty()) return;
    Step s = steps_.front();
    steps_.pop_front();
    if (s.kind == Step::Down)
        input.press(s.at);
    else if (s.kind == Step::Move)
        input.move(s.at);
    else
        input.release(s.at);
}

} // namespace game

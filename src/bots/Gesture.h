// A finger movement played one step a frame through the input state: press,
// moves, release. The ball-game bots build their flicks and swipes from it.
#pragma once

#include <deque>

#include "platform/core/math.h"

namespace ls {
struct InputState;
}

namespace game {

class Gesture {
public:
    // A press at `from`, `steps` even moves to `to`, and a release there.
    void swipe(ls::Vec2 from, ls::Vec2 to, int steps);
    // A press and a release on the same point.
    void tap(ls::Vec2 at);
    bool playing() const { return !steps_.empty(); }
    // Plays the next step, if any.
    void play(ls::InputState& input);

private:
    struct Step {
        enum Kind { Down, Move, Up } kind;
        ls::Vec2 at;
    };
    std::deque<Step> steps_;
};

} // namespace game

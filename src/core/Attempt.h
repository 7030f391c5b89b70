// One attempt at a challenge ends in one result. The first win or loss is
// taken and every later one refused, so a caught contestant cannot finish
// and a finished one cannot be caught; the result's ending (its sound, the
// level's delay, its panel) plays once. Every challenge and both ball games
// settle their result here, from the routines their levels name.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace game {

enum class Result {
    None,
    Won,
    Lost,
    Scored, // a ball game's time or balls ran out: its score stands
};

// How a result ends on screen, in this order: `cue` at once (its sound, its
// effect), `delay` seconds, `reveal` (a late sound, labels, a panel to hide
// first), `panel` shown, `hide` hidden. A ball game's `score` is read as
// the panel shows.
struct Ending {
    std::function<void()> cue = {};
    float delay = 0; // seconds; 0 shows the panel in the same frame
    std::function<void()> reveal = {};
    ls::Ref<ls::GameObject> panel = {};
    ls::Ref<ls::GameObject> hide = {};
    std::function<int()> score = {};
};

class Attempt {
public:
    // Takes `r` unless a result is already taken, and writes `line` (when
    // given) to the log and so to the trace. False when refused.
    bool settle(Result r, const char* line = nullptr);

    Result result() const { return result_; }
    bool settled() const { return result_ != Result::None; }
    bool won() const { return result_ == Result::Won; }
    bool lost() const { return result_ == Result::Lost; }

    // The ending of result `r`, played once per attempt: it settles `r`
    // when nothing is settled yet, and does nothing when another result
    // holds or an ending has already begun. Await it from the level's own
    // routine or start it as one. Nothing of the attempt is touched after
    // the wait, so the ending may outlive the component that holds it.
    ls::Routine conclude(Result r, Ending e);
    bool concluded() const { return concluded_; }

private:
    Result result_ = Result::None;
    bool concluded_ = false;
};

} // namespace game

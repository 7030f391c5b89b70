/*
 * Holds a result and a one-time ending behind two separate flags, so settling early still leaves
 * the ending to play.
 */
#include "core/Attempt.h"

#include "core/ResultScreen.h"
#include "core/show.h"
#include "platform/core/log.h"

namespace game {
using namespace ls;

bool Attempt::settle(Result r, const char* line) {
    if (settled() || r == Result::None) return false;
    result_ = r;
    if (line) Log::info(line);
    return true;
}

Routine Attempt::conclude(Result r, Ending e) {
    if (concluded_ || (settled() && result_ != r)) co_return;
    settle(r);
    // Set before the wait, so a second call during the delay is refused.
    concluded_ = true;
    if (e.cue) e.cue();
    // A zero delay must not wait for the routines' next turn.
    if (e.delay > 0) co_await wait(e.delay);
    if (e.reveal) e.reveal();
    ResultScreen::present(e.panel, r, e.score ? e.score() : -1);
    show(e.hide, false);
}

} // namespace game

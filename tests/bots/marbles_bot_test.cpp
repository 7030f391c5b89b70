/*
 * Checks the bot's throw decision as a plain function of the view, the marbles it has thrown and
 * its goal, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "bots/MarblesBot.h"

namespace game {
namespace marbles_bot_test {

TEST(MarblesBot, ThrowsOncePerNewMarbleWhereItsGoalSaysAndNeverAfterTheResult) {
    struct Case {
        const char* name;
        bool win;
        int handedOut, thrown;
        float marker; // from the green zone's centre, in track widths
        bool finished;
        bool throws;
    };
    // A marble is waiting when handedOut exceeds thrown, so 3 and 3 means no throw. To win, 0.01
    // from the centre is close enough and 0.08 is not. To lose, the first throw goes at the left
    // end, -0.45, and the second at the right, 0.45.
    const Case cases[] = {
        {"win: a new marble, marker in the middle", true, 1, 0, 0.01f, false, true},
        {"win: marker near the zone's edge", true, 1, 0, 0.08f, false, false},
        {"win: the thrown marble is still out", true, 1, 1, 0.0f, false, false},
        {"win: after the result", true, 2, 1, 0.0f, true, false},
        {"lose: first throw at the left end", false, 1, 0, -0.45f, false, true},
        {"lose: first throw not at the right end", false, 1, 0, 0.45f, false, false},
        {"lose: second throw at the right end", false, 2, 1, 0.45f, false, true},
        {"lose: marker in the middle", false, 3, 2, 0.0f, false, false},
        {"lose: no marble waiting", false, 3, 3, -0.45f, false, false},
    };
    for (const Case& c : cases) {
        MarblesBot::View v;
        v.playing = true;
        v.finished = c.finished;
        v.marblesHandedOut = c.handedOut;
        v.markerFromMiddle = c.marker;
        EXPECT_EQ(MarblesBot::shouldThrow(v, c.thrown, c.win), c.throws) << c.name;
    }
}

} // namespace marbles_bot_test
} // namespace game

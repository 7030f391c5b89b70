// Plays the marble level through the input state: taps START, then taps
// THROW once for every new marble (an icon disappears when one is handed
// out) while the aim marker sits near the middle of the green zone (to win),
// or while it is far out at one end, the left and the right in turn (to
// lose).
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class MarblesBot final : public ls::Bot {
public:
    explicit MarblesBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // What the bot sees on screen.
    struct View {
        bool startShown = false;
        bool playing = false;     // the aim bar and THROW button are up
        bool finished = false;    // a result panel is up
        int marblesHandedOut = 0; // icons gone
        // Where the marker stands from the green zone's centre, in widths of
        // the track (−0.5 … 0.5); empty when it cannot be seen.
        std::optional<float> markerFromMiddle;
    };
    // Whether to throw now, having thrown `thrown` marbles.
    static bool shouldThrow(const View& v, int thrown, bool playToWin);
    // Where a marker seen at `off`, moving `perSecond`, stands `ahead`
    // seconds later, turning back at the track's ends.
    static float lead(float off, float perSecond, float ahead);

private:
    View look() const;
    bool win_;
    int thrown_ = 0;
    int pressFrames_ = 0; // frames left holding a press
    std::optional<float> lastSeen_; // the marker on the previous frame
};

} // namespace game

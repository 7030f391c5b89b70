// Plays the box carving level through the input state: taps a box, taps
// START, then carves in presses. To win it lifts the finger before the
// needle shakes long (after `kPressSeconds` at most); to lose it holds on.
#pragma once

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class DalgonaBoxBot final : public ls::Bot {
public:
    explicit DalgonaBoxBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    static constexpr float kPressSeconds = 2.0f; // one carving press, well below the limit
    static constexpr float kLiftSeconds = 0.25f; // the finger up between presses

    // What the bot sees: which screen is up and whether the needle shakes.
    struct View {
        bool choosing = false;   // the "choose a box" message
        bool startShown = false; // the START button
        bool carving = false;    // the countdown shown, no result yet
        bool shaking = false;    // the needle's warning shake
        bool finished = false;   // a result panel
    };
    // Whether the finger should be down, given how long it has been down or
    // up (seconds) and what is seen.
    static bool holdFinger(const View& v, bool playToWin, bool held, float heldFor);

private:
    View look() const;
    bool win_;
    int tapFrames_ = 0;    // frames left of a tap in progress
    float phase_ = 0;      // seconds in the current press or lift
    bool holding_ = false; // the bot's carving press is down
};

} // namespace game

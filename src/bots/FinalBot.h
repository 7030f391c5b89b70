// Plays the final game through the input state: presses to start the run,
// then (to win) drags toward the nearest food ahead on screen and taps KICK
// once the duel panel shows; to lose it holds still and never kicks.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class FinalBot final : public ls::Bot {
public:
    explicit FinalBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // The drag of one frame (screen pixels) that brings the contestant's
    // screen x toward the food's: proportional, at most `maxStep`.
    static float dragToward(float contestantX, float foodX, float maxStep);

private:
    // The screen x of the contestant and of the food it should eat next.
    struct View {
        bool startShown = false, fightShown = false, finished = false;
        std::optional<float> contestantX, foodX;
    };
    View look() const;
    void tapKick(ls::InputState& input);
    bool win_;
    bool kicked_ = false;
    bool lifted_ = false; // the finger came off after the result
    int kickFrames_ = 0;  // frames left holding the KICK press
    int startFrames_ = 0; // frames the start card has been shown
    static constexpr int kReadFrames = 45;
};

} // namespace game

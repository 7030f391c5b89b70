// Plays red light, green light through the input state: taps START, then
// holds the stick forward only while the light shows green and the doll looks
// away (to win), or pushes it as soon as the light turns red (to lose).
#pragma once

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class RedLightBot final : public ls::Bot {
public:
    explicit RedLightBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // What the bot sees on screen, and what it does with it.
    struct View {
        bool startShown = false;
        bool green = false, yellow = false, red = false;
        bool dollLooksAway = true;
        bool finished = false; // a result panel is up
    };
    // The stick push for what is seen (0 or forward).
    static ls::Vec2 decide(const View& v, bool playToWin);

private:
    View look() const;
    bool win_;
    int pressFrames_ = 0; // frames left holding the START press
};

} // namespace game

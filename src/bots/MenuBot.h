// Plays the main menu as a new player does: taps the contestant-number
// field, clears what it shows, types the number on the on-screen number pad,
// taps Done, then PLAY. It does nothing more once PLAY is pressed.
#pragma once

#include <string>

#include "bots/Gesture.h"
#include "platform/input/bot.h"

namespace game {

class MenuBot final : public ls::Bot {
public:
    static constexpr const char* kField = "/Canvas/Menu/Extras/NumberCard/NumberField";
    static constexpr const char* kPlay = "/Canvas/Menu/PlayButton";
    // Seconds the menu is looked at before the first tap.
    static constexpr float kSettleSeconds = 0.5f;

    explicit MenuBot(std::string number) : number_(std::move(number)) {}
    void drive(ls::InputState& input) override;

    enum class Step { Settle, OpenPad, Type, Close, Play, Done };
    Step step() const { return step_; }

private:
    // Taps the centre of the pad key with this code; false when the pad
    // shows no such key.
    bool tapKey(ls::InputState& input, char code);
    bool tapObject(const char* path);

    std::string number_;
    Step step_ = Step::Settle;
    float settled_ = 0; // seconds the menu has been up
    size_t typed_ = 0;  // digits of number_ typed so far
    Gesture finger_;
};

} // namespace game

// Plays tug of war through the input state: taps START, then taps the screen
// (press one frame, release the next) while the gauge's arrow is at or below
// the marker, to win; to lose it keeps the arrow away from the marker.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class TugOfWarBot final : public ls::Bot {
public:
    explicit TugOfWarBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // What the bot sees: the start panel, and the arrow and the marker on
    // screen while the gauge is up.
    struct View {
        bool startShown = false;
        std::optional<float> arrowX, markerX; // screen pixels
    };
    static bool wantsTap(const View& v, bool playToWin);

private:
    View look() const;
    bool win_;
    bool pressed_ = false; // released on the next frame
};

} // namespace game

// Plays the jump variant of the glass bridge through the input state. It
// watches the reveal (the one panel of a pair that lights up holds), taps
// START, then taps the remembered panel of each pair as it becomes
// selectable and finally the finish target. To lose, it steps on a breaking
// panel of the third pair when the first pair's holding panel was on the
// left, and otherwise stands still until the clock runs out.
#pragma once

#include <array>
#include <optional>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class GlassJumpBot final : public ls::Bot {
public:
    static constexpr int kPairs = 10;
    enum class Side { Unknown, Left, Right };

    // What the bot sees of the bridge on one frame.
    struct View {
        // Colours of the two panels of each pair (empty when not drawn).
        std::array<std::array<std::optional<ls::Color>, 2>, kPairs> panels{};
        bool startShown = false, finishShown = false, resultShown = false;
    };
    // The side of pair k that stands out from the plain look, if one does.
    static Side litSide(const View& v, int pair, const ls::Color& plain);
    // The pair shown as selectable (both panels in the same non-plain look).
    static std::optional<int> selectablePair(const View& v, const ls::Color& plain);

    explicit GlassJumpBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

private:
    View look() const;
    bool tap(ls::InputState& input, const char* path);
    Side pick(int pair) const;

    bool win_;
    std::optional<ls::Color> plain_; // the panels' look before the reveal
    std::array<Side, kPairs> holds_{};
    bool started_ = false;
    int tapped_ = -1; // the last pair tapped
    bool finishTapped_ = false;
    int releaseIn_ = 0; // frames until the finger lifts
};

} // namespace game

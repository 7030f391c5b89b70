// Plays the tap glass bridge through the input state. While the tap-to-start
// screen is up it watches the blink and notes, pair by pair, which column's
// panel turns green; then it taps to start and presses the button of the
// green column at every pair (to win), or of the other column at the first
// pair (to lose). After the last pair one more press carries the contestant
// to the platform.
#pragma once

#include <array>
#include <optional>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class GlassTapBot final : public ls::Bot {
public:
    static constexpr int kPairs = 14;
    // Seconds of blink watched before tapping: a whole green phase and more.
    static constexpr float kWatchSeconds = 1.3f;

    explicit GlassTapBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    enum class Side { Unknown, Left, Right };
    // What the bot has learnt of the path: the column that blinked at each pair.
    using Path = std::array<Side, kPairs>;
    // The button to press at pair `step` (kPairs: the finish press).
    static Side choose(const Path& path, int step, bool playToWin);

private:
    void watchBlink();
    bool press(ls::InputState& input, const char* path);

    bool win_;
    Path path_{};
    float watched_ = 0;       // seconds of blink seen
    int presses_ = 0;         // jump buttons pressed
    bool waitHidden_ = false; // after a jump press: wait for the buttons to go
    int releaseIn_ = 0;       // frames until the held press is released
};

} // namespace game

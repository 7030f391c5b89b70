// A bot at a person's pace: its presses reach the screen a reaction time
// later, never more than five a second, and a single tap after a burst of
// them still lands.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/paced_bot.h"

namespace ls::test {
namespace paced_bot_test {

// Taps (press one frame, release the next) on the frames it is told to.
class Tapper final : public Bot {
public:
    explicit Tapper(std::vector<bool> wants) : wants_(std::move(wants)) {}
    void drive(InputState& in) override {
        if (held_) {
            in.release(in.pointerPosition);
            held_ = false;
        } else if (frame_ < wants_.size() && wants_[frame_]) {
            in.press({10, static_cast<float>(frame_)}); // y tells which frame pressed
            held_ = true;
        }
        ++frame_;
    }

private:
    std::vector<bool> wants_;
    size_t frame_ = 0;
    bool held_ = false;
};

struct Press {
    double at;
    float frame; // the frame the bot meant it on
};

// Runs `frames` frames of 1/60 s; the presses as they reach the screen.
std::vector<Press> play(std::vector<bool> wants, int frames) {
    double now = 0;
    BotPace pace;
    pace.jitter = 0; // exact times
    PacedBot bot(std::make_unique<Tapper>(std::move(wants)), pace, 1, [&] { return now; });
    InputState in;
    std::vector<Press> out;
    for (int f = 0; f < frames; ++f, now += 1.0 / 60) {
        in.beginFrame();
        bot.drive(in);
        if (in.pointerDown) out.push_back({now, in.pointerPosition.y});
    }
    return out;
}

TEST(PacedBot, ATapReachesTheScreenAReactionTimeLater) {
    std::vector<bool> wants(60, false);
    wants[6] = true;
    auto presses = play(wants, 60);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_NEAR(presses[0].at, 6.0 / 60 + 0.25, 1.0 / 60);
}

TEST(PacedBot, HammeringLandsFiveTapsASecondWithoutFallingBehind) {
    // Every other frame for two seconds: thirty taps a second.
    std::vector<bool> wants(120);
    for (size_t f = 0; f < wants.size(); f += 2)
        wants[f] = true;
    auto presses = play(wants, 180);
    ASSERT_GE(presses.size(), 10u);
    EXPECT_LE(presses.size(), 11u);
    for (size_t i = 1; i < presses.size(); ++i)
        EXPECT_GE(presses[i].at - presses[i - 1].at, 0.2 - 1e-9);
    // The last press to land is one the bot meant near the end of its burst.
    EXPECT_GE(presses.back().frame, 110);
}

TEST(PacedBot, ALoneTapRightAfterABurstStillLands) {
    std::vector<bool> wants(60, false);
    wants[0] = wants[2] = wants[4] = true; // START, pressed again while it is still shown
    wants[8] = true;                       // the one tap that matters
    auto presses = play(wants, 90);
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back().frame, 8);
    EXPECT_EQ(presses.front().frame, 0);
}

} // namespace paced_bot_test
} // namespace ls::test

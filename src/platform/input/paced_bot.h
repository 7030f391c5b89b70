// A bot slowed to a person's pace: what it does reaches the input state a
// reaction time later (drawn per gesture around the mean), and presses come
// at most so many a second. A press that comes too soon waits for the
// finger; when one is waiting already, the newer takes its place, so the
// latest intent is what lands and the lag never grows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include "platform/input/bot.h"
#include "platform/input/input.h"

namespace ls {

struct BotPace {
    double reaction = 0.25;   // seconds, mean
    double jitter = 0.05;     // seconds either side of the mean
    double tapsPerSecond = 5; // at most
};

class PacedBot final : public Bot {
public:
    PacedBot(std::unique_ptr<Bot> inner, BotPace pace, uint64_t seed,
             std::function<double()> clock);
    void drive(InputState& input) override;
    void sceneActivated(const std::string& sceneName) override;
    int roundsPlayed() const override { return inner_->roundsPlayed(); }
    std::string summary() const override { return inner_->summary(); }

private:
    enum class Kind { Press, Move, Release, KeyPress, KeyRelease };
    struct Action {
        double due;
        Kind kind;
        Vec2 at;
        std::string key;
    };
    void queue(Kind kind, Vec2 at, std::string key = {});

    std::unique_ptr<Bot> inner_;
    BotPace pace_;
    std::mt19937_64 random_; // its own: the game's draws stay as they are
    std::function<double()> clock_;
    InputState intent_; // what the bot's fingers mean to do, unpaced
    std::deque<Action> pending_;
    double gestureDelay_ = 0;
    std::deque<double> taps_; // when the presses reach the screen, the last applied first
    double applied_ = 0;      // due time of the last action applied
    double pressedAt_ = -1e9; // when the last press landed
};

} // namespace ls

// Plays the survival brawl through the input state: taps START, then (to
// win) keeps away from the others, steering off the walls, and when one
// attacker alone has reached it, stands and taps KICK at it; or (to lose)
// walks into the crowd and stands there, never kicking.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class SurvivalBot final : public ls::Bot {
public:
    explicit SurvivalBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // What the bot sees on screen.
    struct View {
        bool startShown = false;
        bool finished = false; // a result panel is up
        ls::Vec3 me{0};
        float arenaHalf = 10;           // the floor's half-extent (units)
        std::vector<ls::Vec3> standing; // contestants whose bar is not empty
    };
    struct Move {
        ls::Vec2 stick{0};
        bool kick = false; // tap KICK (the stick at rest)
    };
    static Move decide(const View& v, bool playToWin);

private:
    View look() const;
    void tap(ls::InputState& input, const char* path);
    bool win_;
    int pressFrames_ = 0;  // frames left holding a press
    bool kicking_ = false; // KICK was tapped and the stick has rested since
};

} // namespace game

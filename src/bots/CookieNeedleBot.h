// Plays the needle carving level through the input state: taps TAP TO PLAY,
// then drags the needle's tip from one light outline piece to the next in
// order round the shape (to win), or straight into the middle (to lose).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/input/bot.h"

namespace game {

class CookieNeedleBot final : public ls::Bot {
public:
    explicit CookieNeedleBot(bool playToWin) : win_(playToWin) {}
    void drive(ls::InputState& input) override;

    // World units the tip moves per frame: short enough that every piece on
    // the way is touched.
    static constexpr float kStep = 0.035f;

    // The outline pieces in carving order: round their centre by angle.
    static std::vector<ls::Vec3> route(std::vector<ls::Vec3> pieces);

private:
    bool plan();
    bool win_;
    int tapFrames_ = 0;
    bool planned_ = false;
    bool lifted_ = false;
    std::vector<ls::Vec3> route_; // where the tip should pass, world space
    size_t next_ = 0;
    ls::Vec3 at_{0}; // where the tip is headed from
};

} // namespace game

// What the ball-game bots see: the ball waiting on its spot (shown, not
// moving from one frame to the next) and its place and size on screen, and
// the menu buttons they press.
#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {
class GameObject;
struct InputState;
} // namespace ls

namespace game {

class RestingBall {
public:
    // `ballName`: the name the balls carry on screen.
    explicit RestingBall(std::string ballName) : name_(std::move(ballName)) {}

    struct Seen {
        ls::Vec2 at;  // centre, screen pixels
        float radius; // screen pixels
    };
    // The ball lying still on the lower half of the screen, if one is; call
    // once a frame (stillness is judged against the previous call).
    std::optional<Seen> look();

    static bool shown(const char* path);
    // Presses the button at `path` when it is shown: true if pressed.
    static bool press(ls::InputState& input, const char* path);

private:
    std::string name_;
    ls::Ref<ls::GameObject> last_;
    ls::Vec3 lastPosition_{0};
    int stillFrames_ = 0;
};

} // namespace game

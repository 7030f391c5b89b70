// GamepadFocus: plays the UI with a game controller. The d-pad moves a
// visible focus ring between the buttons a player can reach now (the
// topmost under their own centre, so a panel's buttons and not those it
// covers); the south button presses the focused one, or, with nothing
// focused, the screen's main button (the largest: start, kick, shoot,
// jump). A press lasts as long as the button is held, so held presses work
// too. It acts through the pointer, as a finger on that button would.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/render/draw2d.h"
#include "platform/ui/button.h"

namespace ls {

struct InputState;

class GamepadFocus {
public:
    // `reachable`: the buttons a press could reach now, from the last layout.
    void update(InputState& in, const std::vector<Button*>& reachable);
    void draw(Draw2DList& list) const;
    // Whether update has anything to do this frame: a focus, a held press
    // or a controller key. Without one the frame skips gathering buttons.
    bool wants(const InputState& in) const;
    Button* focused() const { return focused_.get(); }
    void clear();

    // The button `dir` (a unit step: up is +y) leads to from `from`, or null.
    static Button* next(const std::vector<Button*>& reachable, const Button* from, Vec2 dir);
    static Button* main(const std::vector<Button*>& reachable);

private:
    Ref<Button> focused_;
    bool pressing_ = false;
    Vec2 pressedAt_{0, 0};
};

} // namespace ls

// GestureHint: a short looping animation of the gesture a challenge needs,
// drawn from the UI's own shapes on a rounded card: the stick pushed
// forward, a tap, a held press filling its ring, a swipe up, or a drag from
// side to side, with one word under it. It runs on the engine clock, so it
// moves on a start panel whatever the game clock does, and takes no
// presses.
#pragma once

#include "platform/ui/graphic.h"

namespace ls {

enum class Gesture { Stick, Tap, Hold, Swipe, Drag };

class GestureHint final : public Graphic {
    LS_COMPONENT(GestureHint)
public:
    Gesture gesture = Gesture::Tap;
    float period = 1.6f; // seconds of one loop
    static void reflect(Reflector<GestureHint>& r);

    GestureHint() { raycastTarget = false; }

    // The word under the animation.
    static const char* caption(Gesture g);
    // Where the finger is in one loop, 0…1 of the card (x right, y up), and
    // whether it presses: the animation's path, for tests and drawing alike.
    struct Pose {
        Vec2 finger;
        bool pressing;
        float progress; // the held press's ring, the stick's push
    };
    static Pose pose(Gesture g, float phase);

    void emit(Draw2DList& list, const UiFrame& frame) const override;
};

} // namespace ls

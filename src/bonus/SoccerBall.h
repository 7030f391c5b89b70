// SoccerBall: one ball on the penalty spot. A swipe that starts on the ball
// and ends where the finger lifts kicks it once, in the swipe's direction with
// a forward push as long as the swipe; `lifetime` seconds after the kick it
// fades out and is gone.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace game {

class SoccerBall : public ls::Behaviour {
    LS_COMPONENT(SoccerBall)
public:
    int Force = 0;             // N per unit of swipe
    float fadespeed = 1;       // alpha lost per second while fading
    int lifetime = 3;          // seconds from the kick until the fade starts
    bool hasTriggered = false; // this ball has scored
    ls::Vec3 startPos{0};      // world point under the finger where the swipe started
    bool decreaseAlpha = false;
    float alpha = 1;
    static void reflect(ls::Reflector<SoccerBall>& r);

    void update() override;
    void onPointerDown() override;
    void onPointerUp() override;
    ls::Routine destroyBall();
    ls::Routine newBall();

    // The swipe from `from` to `to` (world points) as a kick direction: its
    // z is replaced by the swipe's whole length.
    static ls::Vec3 kickVector(ls::Vec3 from, ls::Vec3 to);

private:
    // The pointer as a world point at the ball's depth from the main camera.
    bool pointerPoint(ls::Vec3& out) const;
};

} // namespace game

// The aim bar: fills and empties continuously (one way in `powertime`
// seconds) with its marker riding along a 660-unit track. The shoot button
// throws the marble in play: straight from the middle fifth of the track,
// to the left below it, to the right above it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

class barpwr : public ls::Behaviour {
    LS_COMPONENT(barpwr)
public:
    static constexpr float kTrack = 660;      // marker travel, canvas units
    static constexpr float kStraightLo = 264; // the middle fifth of the track
    static constexpr float kStraightHi = 396;

    ls::Ref<ls::Image> img;
    float powertime = 1; // seconds for one sweep
    float timeat = 0;    // seconds into the current sweep
    bool starttime = false;
    bool backtoback = false;        // emptying
    bool stop = false;              // frozen while a marble is in play
    ls::Ref<ls::RectTransform> rec; // the marker
    ls::Ref<ls::Text> coins;
    int t = 0;
    ls::Ref<ls::GameObject> coinspanel, rewardpanel;
    ls::Ref<ls::ParticleSystem> effect;
    ls::Ref<ls::Rigidbody> rig; // the marble to throw, looked up at each shot
    static void reflect(ls::Reflector<barpwr>& r);

    void start() override;
    void update() override;

    void multicoins();
    ls::Routine goreward();

    // The force (N, over one physics step) a release at marker position x
    // throws with.
    static ls::Vec3 throwForce(float x);
};

} // namespace game

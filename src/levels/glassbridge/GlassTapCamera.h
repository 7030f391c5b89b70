// The tap glass bridge's camera. Before play it holds the high view it
// starts in, so the whole blinking path can be learnt; once the in-game
// panel shows it cuts to behind the contestant and trails it along the
// bridge (in z) at `playOffset`. Its height is kept from then on, so a fall is
// watched from above rather than followed into the drop.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class GlassTapCamera : public ls::Behaviour {
    LS_COMPONENT(GlassTapCamera)
public:
    ls::Ref<ls::GameObject> target;
    ls::Ref<ls::GameObject> playPanel; // shown when play starts
    ls::Vec3 playOffset{0, 8, -9};     // units from the target during play (y and z)
    float playPitch = 32;              // degrees down during play
    float speed = 3;                   // smoothing rate per second
    static void reflect(ls::Reflector<GlassTapCamera>& r);

    void start() override;
    void lateUpdate() override;

    bool playing() const { return playing_; }

private:
    ls::Vec3 offset_{0};
    float pitch_ = 0;
    bool playing_ = false;
};

} // namespace game

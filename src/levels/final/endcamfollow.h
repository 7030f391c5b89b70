// The final game's camera: trails the contestant at the offset it starts
// with, smoothed, until the fight view takes over.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class endplayerctr;

class endcamfollow : public ls::Behaviour {
    LS_COMPONENT(endcamfollow)
public:
    ls::Ref<ls::GameObject> playercContainer; // set on start
    ls::Vec3 offset{0};                       // camera minus contestant, on start
    float speed = 0;                          // smoothing rate per second
    ls::Ref<ls::Transform> winfollow;
    ls::Ref<endplayerctr> playercont;
    static void reflect(ls::Reflector<endcamfollow>& r);

    void start() override;
    void fixedUpdate() override;
};

} // namespace game

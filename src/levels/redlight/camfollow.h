// Trails the player's contestant at the offset it starts with, smoothed.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class PlayerController;

class camfollow : public ls::Behaviour {
    LS_COMPONENT(camfollow)
public:
    ls::Ref<ls::GameObject> playercContainer;
    ls::Vec3 offset{0};
    float speed = 5; // smoothing rate per second
    ls::Ref<ls::Transform> winfollow;
    ls::Ref<PlayerController> playercont;
    static void reflect(ls::Reflector<camfollow>& r);

    void start() override;
    void update() override;
};

} // namespace game

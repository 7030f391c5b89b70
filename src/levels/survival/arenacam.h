// The brawl's camera: trails the player's contestant round the arena at the
// offset it starts with, smoothed, so the fight near the player fills the
// portrait screen.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class arenacam : public ls::Behaviour {
    LS_COMPONENT(arenacam)
public:
    ls::Ref<ls::GameObject> target;
    float speed = 4; // smoothing rate per second
    static void reflect(ls::Reflector<arenacam>& r);

    void start() override;
    void lateUpdate() override;

private:
    ls::Vec3 offset_{0};
};

} // namespace game

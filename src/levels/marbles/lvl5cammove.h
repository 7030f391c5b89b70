// The marble level's camera: follows the marble in play at the offset it
// starts with from the launch point (so following the next marble brings
// it back to the launch view), or returns to where it started.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class lvl5marbleinstant;

class lvl5cammove : public ls::Behaviour {
    LS_COMPONENT(lvl5cammove)
public:
    ls::Vec3 startpos{0};
    ls::Vec3 offset{0}; // camera minus launch point, on start
    bool followmbl = false;
    static void reflect(ls::Reflector<lvl5cammove>& r);

    void start() override;
    void fixedUpdate() override;

    static constexpr float kFollowRate = 20; // of the way per second, per step
    static constexpr float kReturnRate = 100;

private:
    ls::Ref<lvl5marbleinstant> launch_;
};

} // namespace game

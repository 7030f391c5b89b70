// Turns its object about its own axes at a constant rate.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"

namespace game {

class Spin : public ls::Behaviour {
    LS_COMPONENT(Spin)
public:
    ls::Vec3 _rotationAxis{0, 1, 0};
    float speed = 0; // degrees per second along each axis component
    static void reflect(ls::Reflector<Spin>& r) {
        r.field("_rotationAxis", &Spin::_rotationAxis);
        r.field("speed", &Spin::speed);
    }
    void update() override { transform().rotate(_rotationAxis * speed * ls::Time::deltaTime()); }
};

} // namespace game

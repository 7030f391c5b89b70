// Follows a target along z only, from a fixed height and side.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class CameraFollowCustom : public ls::Behaviour {
    LS_COMPONENT(CameraFollowCustom)
public:
    ls::Ref<ls::GameObject> target;
    static void reflect(ls::Reflector<CameraFollowCustom>& r) {
        r.field("target", &CameraFollowCustom::target);
    }
    void update() override {
        if (target) transform().setPosition({0, 1, target->transform().position().z - 7.35f});
    }
};

} // namespace game

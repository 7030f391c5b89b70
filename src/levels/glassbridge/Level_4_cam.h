// The jump bridge's follow camera: keeps to the bridge's centre line (x = 0)
// at its height and distance behind the contestant, easing after it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace game {

class Level_4_cam : public ls::Behaviour {
    LS_COMPONENT(Level_4_cam)
public:
    ls::Ref<ls::Transform> target;
    ls::Vec3 targetLastPos{0};
    ls::Vec3 ofsset{0};  // camera minus target, when following starts
    float speed_cam = 0; // seconds of the follow tween
    ls::Tween tween;
    ls::Ease ease = ls::Ease::Unset;
    bool is_active = false;
    static void reflect(ls::Reflector<Level_4_cam>& r);

    void update() override;
    void start_follow();

private:
    ls::Vec3 followPoint() const;
};

} // namespace game

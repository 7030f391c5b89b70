// AnimationSystem: the module that advances every enabled Animator at
// FramePhase::Animate (after the tweens) on the game clock.
#pragma once

#include <vector>

#include "platform/core/module.h"
#include "platform/core/object.h"

namespace ls {

class Animator;

class AnimationSystem final : public Module {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    static AnimationSystem* instance();

    void run(FramePhase phase) override;
    void advance(float dt);
    void add(Animator& a);
    void remove(Animator& a);

private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace ls

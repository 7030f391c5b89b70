// AnimationSystem: the module that advances every enabled Animator at
// FramePhase::Animate (after the tweens) on the game clock, telling each
// whether its rig may be seen: nothing is when the run draws nothing;
// otherwise what lies outside the main camera's view is not.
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
    // False in runs that draw nothing.
    void setDrawn(bool drawn) { drawn_ = drawn; }

private:
    std::vector<Ref<Animator>> animators_;
    bool drawn_ = true;
};

} // namespace ls

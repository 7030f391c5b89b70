// AnimationSystem: the module that advances every enabled Animator at
// FramePhase::Animate (after the tweens) on the game clock, telling each
// whether its rig may be seen: nothing is when the run draws nothing;
// otherwise what lies outside the main camera's view is not.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/holed_list.h"
#include "platform/core/module.h"
#include "platform/core/object.h"

namespace ls {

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
    // Animators leave the list in onDisable, so the pointers are live; one
    // that leaves during a pass leaves a hole, closed after the pass.
    HoledList<Animator, &Animator::systemSlot_> animators_;
    bool walking_ = false;
    bool drawn_ = true;
};

} // namespace ls

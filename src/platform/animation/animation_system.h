// AnimationSystem: the module that advances every enabled Animator at
// FramePhase::Animate (after the tweens) on the game clock, telling each
// whether its rig may be seen: nothing is when the run draws nothing;
// otherwise what lies outside the main camera's view is not.
//
// In a run that draws nothing, a culled animator with nothing to look for
// dozes: it is no longer visited, and its clock is worked out from the
// system's when read. A flag, a state change, a new speed or culling mode
// wakes it. A crowd's animators then cost nothing per frame.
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
    unsigned phases() const override { return phaseBit(FramePhase::Animate); }
    void advance(float dt);
    void add(Animator& a);
    void remove(Animator& a);
    // False in runs that draw nothing. Drawn again, dozing animators wake.
    void setDrawn(bool drawn);
    // Game seconds advanced so far.
    double clock() const { return clock_; }

private:
    friend class Animator;
    void wake(Animator& a);
    void doze(Animator& a);
    // Out of the dozing list, its clock settled.
    void undoze(Animator& a);

    // Animators leave the lists in onDisable, so the pointers are live; one
    // that leaves during a pass leaves a hole, closed after the pass.
    HoledList<Animator, &Animator::systemSlot_> animators_;
    HoledList<Animator, &Animator::dozeSlot_> dozing_;
    double clock_ = 0;
    bool walking_ = false;
    bool drawn_ = true;
};

} // namespace ls

// TweenManager: the module that advances every tween at FramePhase::Animate
// on the game clock. While it lives it is reached through instance().
#pragma once

#include <vector>

#include "platform/core/module.h"
#include "platform/tween/tween.h"

namespace ls {

struct TweenState;
class Transform;

class TweenManager final : public Module {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager* instance();

    void run(FramePhase phase) override;
    unsigned phases() const override { return phaseBit(FramePhase::Animate); }
    void sceneUnloading() override;
    // Advances every tween by `dt` seconds of game time.
    void advance(float dt);

    // Live tweens in the order they were made, which is the order they step.
    std::vector<Tween> tweens() const;
    size_t activeCount() const;

    // Internal, shared with Sequence: one tween's step, false once it died.
    static bool step(TweenState& s, float dt);
    static void startValues(TweenState& s);
    static void apply(TweenState& s, float fraction);
    static void applyTo(Transform& target, TweenState& s, float fraction);
    static void finish(TweenState& s);
    static bool targetsAlive(const TweenState& s);
};

} // namespace ls

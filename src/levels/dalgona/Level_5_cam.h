// The box level's camera: the closing moves to the win view (the player
// cheers, the guard is gone) or the loss view (the guard draws, the player is
// gone).
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace game {

class Level_5_cam : public ls::Behaviour {
    LS_COMPONENT(Level_5_cam)
public:
    ls::Ref<ls::Transform> win_cam_pos, lose_cam_pos;
    ls::Sequence sequence;
    ls::Ease ease = ls::Ease::Unset;
    ls::Ref<ls::Animator> anim_player; // of the object tagged "Player"
    ls::Ref<ls::Animator> anim_enemy;  // of the object tagged "enemy"

    // Seconds of the move and of the turn that joins it.
    static constexpr float kMoveSeconds = 1.0f, kTurnSeconds = 0.5f;

    static void reflect(ls::Reflector<Level_5_cam>& r);
    void start() override;

    void win_move();
    void lose_move();
    void animate_player();
    void animate_enemy();

private:
    void moveTo(const ls::Ref<ls::Transform>& pose, void (Level_5_cam::*then)());
};

} // namespace game

/*
 * Moves the camera to a win or a loss view and starts the matching animation once it arrives. Both
 * endings share moveTo, which takes the pose and the method to call at the end; the animators it
 * needs are looked up by tag on start.
 */
#include "levels/dalgona/Level_5_cam.h"

#include "platform/core/world.h"
#include "platform/tween/tweens.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_5_cam)

void Level_5_cam::reflect(Reflector<Level_5_cam>& r) {
    r.field("win_cam_pos", &Level_5_cam::win_cam_pos);
    r.field("lose_cam_pos", &Level_5_cam::lose_cam_pos);
    r.field("ease", &Level_5_cam::ease);
    r.field("anim_player", &Level_5_cam::anim_player);
    r.field("anim_enemy", &Level_5_cam::anim_enemy);
    r.method("win_move", &Level_5_cam::win_move);
    r.method("lose_move", &Level_5_cam::lose_move);
    r.method("animate_player", &Level_5_cam::animate_player);
    r.method("animate_enemy", &Level_5_cam::animate_enemy);
    r.requireSet("win_cam_pos", &Level_5_cam::win_cam_pos);
    r.requireSet("lose_cam_pos", &Level_5_cam::lose_cam_pos);
}

namespace level5_cam {
// An animator on the tagged object itself is preferred over one on a child. Null means no such
// object or no animator.
Animator* animatorTagged(const char* tag) {
    GameObject* g = world().findWithTag(tag);
    if (!g) return nullptr;
    if (auto* a = g->getComponent<Animator>()) return a;
    return g->getComponentInChildren<Animator>();
}
} // namespace level5_cam

void Level_5_cam::start() {
    anim_player = Ref<Animator>(level5_cam::animatorTagged("Player"));
    anim_enemy = Ref<Animator>(level5_cam::animatorTagged("enemy"));
}

void Level_5_cam::moveTo(const Ref<Transform>& pose, void (Level_5_cam::*then)()) {
    if (!pose) return;
    sequence = Tweens::sequence();
    sequence.append(Tweens::move(transform(), pose->position(), kMoveSeconds).setEase(ease));
    // Joined to the move, so both start together: the turn is done at 0.5 s and the move at 1.0 s,
    // which is when the callback is due.
    sequence.join(Tweens::rotate(transform(), pose->eulerAngles(), kTurnSeconds).setEase(ease));
    // The camera may be gone before the tween ends, so the callback checks a Ref and does not use
    // a bare this.
    Ref<Level_5_cam> self(this);
    sequence.onComplete([self, then] {
        if (self) (self.get()->*then)();
    });
}

void Level_5_cam::win_move() {
    moveTo(win_cam_pos, &Level_5_cam::animate_player);
    // Hidden as the move begins, not when it ends. What goes is the object holding the animator,
    // which may be a child of the tagged one.
    if (anim_enemy) anim_enemy->gameObject().setActive(false);
}

void Level_5_cam::lose_move() {
    moveTo(lose_cam_pos, &Level_5_cam::animate_enemy);
    if (anim_player) anim_player->gameObject().setActive(false);
}

void Level_5_cam::animate_player() {
    if (anim_player) anim_player->play("happy");
}

void Level_5_cam::animate_enemy() {
    if (anim_enemy) anim_enemy->play("pistol");
}

} // namespace game

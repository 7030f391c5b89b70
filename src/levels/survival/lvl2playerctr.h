// The player's contestant in the survival brawl: walks and turns with the
// stick, kicks with the kick button (a loop every 0.6 s until the stick
// moves), loses when its health bar empties and wins when the countdown
// runs out while it still stands.
#pragma once

#include "core/Attempt.h"
#include "core/HudLink.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"

namespace game {

class UiManager;

class lvl2playerctr : public ls::Behaviour {
    LS_COMPONENT(lvl2playerctr)
public:
    ls::Ref<ls::Rigidbody> thisRigidbody;
    ls::Ref<ls::Joystick> joystick;
    float moveSpeed = 250; // velocity = stick × moveSpeed × physics step (units/s)
    float RotSpeed = 0;
    float maxX = 10, maxZ = 10; // units: the arena's half-extents
    bool move = false;
    static bool canMove;
    bool GmRun = false;
    bool die = false;
    bool chwya = false;
    bool win = false;
    bool stay = false; // the kick loop is running
    bool kick = false; // the last opponent touched is within reach
    ls::Ref<ls::GameObject> enemplayer;
    ls::Ref<ls::Image> img;
    ls::Ref<ls::TextMesh> num;
    static void reflect(ls::Reflector<lvl2playerctr>& r);

    // How far a kick reaches (units, between the two contestants' pivots).
    static constexpr float kKickReach = 1.5f;
    static constexpr float kKickDamage = 0.1f;   // of a full bar
    static constexpr float kKickInterval = 0.6f; // seconds

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const ls::Collision& c) override;
    void onCollisionStay(const ls::Collision& c) override;

    void kicking();
    void Move();
    ls::Routine keppkicking();
    ls::Routine winplayer();
    ls::Routine dieplayer();

    // The one result of this brawl: the bar emptied, or the clock ran out
    // with the contestant standing.
    Attempt attempt;

private:
    HudLink hud_;
    ls::Ref<ls::Animator> anim_; // the shown character's, found when first needed
    ls::RoutineHandle kickLoop_ = 0;
    ls::Animator* anim();
    void touched(ls::GameObject* other);
};

} // namespace game

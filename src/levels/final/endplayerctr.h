// The player's contestant in the final game: runs along +z after the first
// press, steered left and right by dragging, eats food to fill its strength
// bar, then runs up to the opponent and kicks it when the kick control is
// pressed. Whoever's bar empties first loses.
#pragma once

#include "core/Attempt.h"
#include "core/HudLink.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/image.h"

namespace ls {
class Animator;
}

namespace game {

class UiManager;
class enemfight;

class endplayerctr : public ls::Behaviour {
    LS_COMPONENT(endplayerctr)
public:
    float speed = 0;        // steering gain and smoothing rate
    float speedForward = 0; // units per second along +z
    bool gamerun = false;
    bool winlevel = false;  // touched the finish
    bool stopfolow = false; // the fight view is on
    ls::Vec3 direction{0}, pressPos{0};
    ls::Vec3 presspos{0}; // pointer (screen pixels) at the previous steering step
    ls::Vec3 actualpos{0};
    ls::Ref<ls::Image> powerbar;
    ls::Ref<ls::Transform> boss;
    ls::Ref<ls::Transform> campos, look;
    bool die = false;
    bool kick = false;
    bool win = false;
    ls::Ref<ls::GameObject> fightpanel;
    ls::Ref<ls::TextMesh> num;
    static void reflect(ls::Reflector<endplayerctr>& r);

    // Closer than this to the opponent the fight view starts (units).
    static constexpr float kFightDistance = 1.2f;
    // Approach and camera moves, units per second.
    static constexpr float kCloseInSpeed = 7;
    static constexpr float kFoodGain = 0.05f;
    static constexpr float kKickDamage = 0.085f;
    static constexpr float kPanelDelay = 7;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const ls::Collision& c) override;
    void onTriggerEnter(ls::Collider& other) override;

    void kicking();
    ls::Routine keppkicking();
    ls::Routine winplayer();
    ls::Routine dieplayer();

    // The bars of the duel (null when the level design lacks one).
    ls::Image* ownBar() const;
    ls::Image* bossBar() const;

    // The one result of the duel: whoever's bar empties first.
    Attempt attempt;

private:
    ls::Animator* animator() const;
    enemfight* opponent();
    void steer(float dt, bool press);
    void closeIn(float dt);
    void settleCamera(float dt);
    void checkResult();
    HudLink hud_;
    ls::Ref<enemfight> enem_;
};

} // namespace game

// An AI contestant of the survival brawl: hunts the nearest other
// contestant with its navigation agent, kicks it every 0.6 s while it stays
// within reach, and falls and vanishes when its own bar empties.
#pragma once

#include "core/HudLink.h"
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/ui/image.h"

namespace game {

class lvl2playerctr;
class UiManager;

class lvl2playerAi : public ls::Behaviour {
    LS_COMPONENT(lvl2playerAi)
public:
    ls::Ref<lvl2playerctr> pc;
    ls::Vec3 offset{0};
    float speed = 0;
    ls::Ref<ls::NavMeshAgent> ag;
    bool stay = false; // the kick loop is running
    ls::Ref<ls::Image> img;
    bool die = false;
    std::vector<ls::Ref<ls::GameObject>> allplayer;
    ls::Ref<ls::GameObject> mainplayer; // the current target
    float dist = 1000;
    bool findit = false;
    bool checkdie = false;
    static void reflect(ls::Reflector<lvl2playerAi>& r);

    // Remaining path distance (units) at which the chase turns into kicks.
    static constexpr float kKickRange = 1.0f;
    static constexpr float kKickInterval = 0.6f; // seconds

    void start() override;
    void update() override;

    void findplayer();
    ls::Routine keppkicking();

private:
    HudLink hud_;
    ls::Ref<ls::Animator> anim_;
    ls::RoutineHandle kickLoop_ = 0;
    bool halted_ = false; // the agent was stopped at the time-out
    bool targetDead() const;
    void halt();
    bool timeLeft();
};

} // namespace game

// The rope assembly of tug of war: the rope with both teams on it slides
// along z, towards the player's side while the player pulls and towards the
// enemy's side otherwise. A limit reached or a team down to six decides the
// contest once; then the knife cuts the rope, the losers are flung into the
// pit, the winners cheer and the result panel follows.
#pragma once

#include <vector>

#include "core/Attempt.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/particle_system.h"

namespace game {

class Level_3_Conroller : public ls::Behaviour {
    LS_COMPONENT(Level_3_Conroller)
public:
    float rope_back_speed = 0;      // units per second towards the player's side (−z)
    float rope_forward_speed = 0;   // units per second towards the enemy's side (+z)
    float max_dist_rope_player = 0; // z of the player-side limit: reaching it wins
    float max_dist_rope_enemy = 0;  // z of the enemy-side limit: reaching it loses
    bool can_pull = false;          // written each frame by the gauge
    bool game_run = false;
    std::vector<ls::Ref<ls::GameObject>> players; // the player's team still standing
    std::vector<ls::Ref<ls::GameObject>> enemies; // the enemy team still standing
    ls::Ref<ls::Animator> knife;
    ls::Ref<ls::GameObject> panel_arrow, panel_win, panel_lose, rope;
    std::vector<ls::Ref<ls::ParticleSystem>> confetti;
    static void reflect(ls::Reflector<Level_3_Conroller>& r);

    // A team at or below this size has lost.
    static constexpr size_t kBeatenTeamSize = 6;
    // Seconds from the result's sound to its panel.
    static constexpr float kPanelDelay = 4;

    void start() override;
    void update() override;
    void check_win();
    void check_lose();
    // A contestant of either team dragged into the pit: removed from its
    // list, the team weakened by 0.25 in both speeds, then the size checked.
    void fall(ls::GameObject& contestant, bool playersTeam);

    ls::Routine shoot(bool losersArePlayers);
    ls::Routine wait_win();
    ls::Routine wait_lose();

    // The one result of the contest.
    Attempt attempt;

private:
    // The one way a result is taken: later calls do nothing.
    void decide(bool playerWon);
    void setZ(float z);
};

} // namespace game

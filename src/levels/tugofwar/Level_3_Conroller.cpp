/*
 * Slides the rope assembly each frame according to the can_pull flag that the gauge writes, and
 * ends the contest when a limit is reached or a team has become too small. Both routes meet in
 * decide(), which takes one result, clears game_run and starts shoot(). That routine plays the
 * cut, flings the losers, lets the winners cheer and then starts wait_win() or wait_lose() for the
 * panel. game_run gates update(), fall() and decide(), so the rope stands still and falls do not
 * count unless the contest is running.
 */
#include "levels/tugofwar/Level_3_Conroller.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "core/show.h"
#include "levels/tugofwar/Level_3_Character.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace game {
using namespace ls;

LS_COMPONENT_TYPE(Level_3_Conroller)

namespace level_3_conroller {

// A team list must outnumber a beaten team, and each member must be a
// contestant of that team that can fall.
std::string checkTeam(const std::vector<Ref<GameObject>>& team, const char* field,
                      const char* tag) {
    // An empty string means the team passed; otherwise the first fault found is named. At least
    // seven members are needed, since a team of six already counts as beaten.
    if (team.size() <= Level_3_Conroller::kBeatenTeamSize)
        return std::string("field '") + field + "' needs more than " +
               std::to_string(Level_3_Conroller::kBeatenTeamSize) + " contestants, has " +
               std::to_string(team.size());
    for (size_t i = 0; i < team.size(); ++i) {
        std::string at = std::string("field '") + field + "' element " + std::to_string(i);
        const GameObject* g = team[i].get();
        if (!g) return at + " must be set";
        if (!g->compareTag(tag)) return at + " ('" + g->name() + "') needs the tag " + tag;
        if (!g->getComponent<Level_3_Character>())
            return at + " ('" + g->name() + "') needs a Level_3_Character";
        if (!g->getComponent<Rigidbody>()) return at + " ('" + g->name() + "') needs a Rigidbody";
    }
    return {};
}

void removeFrom(std::vector<Ref<GameObject>>& team, const GameObject& g) {
    // Matches by identity: an object that is not on the list changes nothing, and unset entries
    // stay and still count in the team's size.
    std::erase_if(team, [&](const Ref<GameObject>& m) { return m.get() == &g; });
}

Level_3_Character* contestant(const Ref<GameObject>& g) {
    return g ? g->getComponent<Level_3_Character>() : nullptr;
}

} // namespace level_3_conroller

void Level_3_Conroller::reflect(Reflector<Level_3_Conroller>& r) {
    r.field("rope_back_speed", &Level_3_Conroller::rope_back_speed);
    r.field("rope_forward_speed", &Level_3_Conroller::rope_forward_speed);
    r.field("max_dist_rope_player", &Level_3_Conroller::max_dist_rope_player);
    r.field("max_dist_rope_enemy", &Level_3_Conroller::max_dist_rope_enemy);
    r.field("can_pull", &Level_3_Conroller::can_pull);
    r.field("game_run", &Level_3_Conroller::game_run);
    r.field("players", &Level_3_Conroller::players);
    r.field("enemies", &Level_3_Conroller::enemies);
    r.field("knife", &Level_3_Conroller::knife);
    r.field("panel_arrow", &Level_3_Conroller::panel_arrow);
    r.field("panel_win", &Level_3_Conroller::panel_win);
    r.field("panel_lose", &Level_3_Conroller::panel_lose);
    r.field("rope", &Level_3_Conroller::rope);
    r.field("confetti", &Level_3_Conroller::confetti);
    r.method("check_win", &Level_3_Conroller::check_win);
    r.method("check_lose", &Level_3_Conroller::check_lose);
    r.routine("wait_win", &Level_3_Conroller::wait_win);
    r.routine("wait_lose", &Level_3_Conroller::wait_lose);
    r.requireSet("knife", &Level_3_Conroller::knife);
    r.requireSet("panel_arrow", &Level_3_Conroller::panel_arrow);
    r.requireSet("panel_win", &Level_3_Conroller::panel_win);
    r.requireSet("panel_lose", &Level_3_Conroller::panel_lose);
    r.requireSet("rope", &Level_3_Conroller::rope);
    r.require([](const Component& c) {
        auto& self = static_cast<const Level_3_Conroller&>(c);
        return level_3_conroller::checkTeam(self.players, "players", "lvl3_pl");
    });
    r.require([](const Component& c) {
        auto& self = static_cast<const Level_3_Conroller&>(c);
        return level_3_conroller::checkTeam(self.enemies, "enemies", "lvl3_enm");
    });
    r.require([](const Component& c) -> std::string {
        auto& self = static_cast<const Level_3_Conroller&>(c);
        return self.max_dist_rope_enemy > self.max_dist_rope_player
                   ? ""
                   : "field 'max_dist_rope_enemy' must be larger than 'max_dist_rope_player'";
    });
}

void Level_3_Conroller::start() {
    show(panel_arrow, false);
    show(panel_win, false);
    show(panel_lose, false);
    Time::setTargetFrameRate(60);
}

void Level_3_Conroller::setZ(float z) {
    Vec3 p = transform().position();
    p.z = z;
    transform().setPosition(p);
}

void Level_3_Conroller::update() {
    if (!game_run) return;
    float dt = Time::deltaTime();
    float z = transform().position().z;
    if (can_pull) {
        // The rope is put exactly on the limit before the result is taken. With the limit at -5, z
        // at -4.99 and a step of 0.02, next is -5.01, so z becomes -5 and the player wins.
        float next = z - rope_back_speed * dt;
        if (next > max_dist_rope_player) {
            setZ(next);
        } else {
            setZ(max_dist_rope_player);
            decide(true);
        }
    } else {
        float next = z + rope_forward_speed * dt;
        if (next < max_dist_rope_enemy) {
            setZ(next);
        } else {
            setZ(max_dist_rope_enemy);
            decide(false);
        }
    }
}

void Level_3_Conroller::fall(GameObject& g, bool playersTeam) {
    // Once the result is taken, falls are ignored, so losers flung by shoot() no longer alter the
    // lists or the speeds.
    if (!game_run) return;
    if (auto* who = g.getComponent<Level_3_Character>()) {
        who->active = false;
        who->play("fall");
    }
    // The removal must come before the size check at the end, which would otherwise count the
    // fallen contestant.
    level_3_conroller::removeFrom(playersTeam ? players : enemies, g);
    if (auto* body = g.getComponent<Rigidbody>()) body->setKinematic(false);
    // The weakened team pulls 0.25 less and gives 0.25 more.
    float change = playersTeam ? 0.25f : -0.25f;
    // From speeds of 2 back and 1 forward, a fall on the player's team gives 1.75 and 1.25, one on
    // the enemy's 2.25 and 0.75.
    rope_back_speed -= change;
    rope_forward_speed += change;
    SoundManager::play("fall");
    // The object stays for four more seconds while it falls; being off its list, it is no longer
    // flung or made to cheer by shoot().
    world().destroy(&g, 4.0f);
    if (playersTeam)
        check_lose();
    else
        check_win();
}

void Level_3_Conroller::check_win() {
    // A team of seven is beaten by its first loss, since six already meets the test.
    if (enemies.size() <= kBeatenTeamSize) decide(true);
}

void Level_3_Conroller::check_lose() {
    if (players.size() <= kBeatenTeamSize) decide(false);
}

// A pit fall and a limit in the same frame, or two falls in one physics step,
// each come here; only the first takes the result.
void Level_3_Conroller::decide(bool playerWon) {
    // game_run is tested first, so a call made before the contest runs does not use up the
    // attempt.
    if (!game_run ||
        !attempt.settle(playerWon ? Result::Won : Result::Lost, playerWon ? "win" : "lose"))
        return;
    game_run = false;
    startRoutine(shoot(!playerWon));
}

// The cut comes 0.1 s after the knife starts and the flinging 0.5 s later; with kPanelDelay the
// panel follows about 4.6 s after the decision.
Routine Level_3_Conroller::shoot(bool losersArePlayers) {
    if (knife) knife->play("knife_down");
    co_await wait(0.1f);
    show(rope, false);
    SoundManager::play("hit2");
    co_await wait(0.5f);
    show(panel_arrow, false);
    // Flung up and over the pit, towards the winners.
    float towardsWinners = losersArePlayers ? 27.0f : -27.0f;
    for (const Ref<GameObject>& g : losersArePlayers ? players : enemies) {
        int r = Random::range(3, 5); // an integer draw: 3 or 4
        // contestant() accepts an unset entry, so it may run ahead of the null test below.
        if (auto* who = level_3_conroller::contestant(g)) who->play("fall");
        if (!g) continue;
        if (auto* body = g->getComponent<Rigidbody>()) {
            // A kinematic body does not respond to forces, so it is released before the impulse. A
            // draw of 3 gives 27 upwards and 4 gives 36, each with 27 along z.
            body->setKinematic(false);
            body->addForce({0, 9.0f * static_cast<float>(r), towardsWinners}, ForceMode::Impulse);
        }
    }
    for (const Ref<GameObject>& g : losersArePlayers ? enemies : players)
        if (auto* who = level_3_conroller::contestant(g)) who->play("happy");
    startRoutine(losersArePlayers ? wait_lose() : wait_win());
}

Routine Level_3_Conroller::wait_win() {
    // Not a coroutine itself: it hands back the routine made by conclude(). The cue activates each
    // confetti object before playing it and skips unset entries.
    return attempt.conclude(Result::Won, {.cue =
                                              [this] {
                                                  for (const Ref<ParticleSystem>& c : confetti)
                                                      if (c) {
                                                          c->gameObject().setActive(true);
                                                          c->play();
                                                      }
                                                  SoundManager::play("win");
                                              },
                                          .delay = kPanelDelay,
                                          .panel = panel_win,
                                          .hide = panel_arrow});
}

Routine Level_3_Conroller::wait_lose() {
    // Built like wait_win(), but this cue uses nothing of the object, so the lambda captures
    // nothing.
    return attempt.conclude(Result::Lost, {.cue = [] { SoundManager::play("lose"); },
                                           .delay = kPanelDelay,
                                           .panel = panel_lose,
                                           .hide = panel_arrow});
}

} // namespace game

// SurvivalArena: a small brawl built in code: the sound registry, a HUD with
// its countdown, panels and blood template, a floor with its nav mesh, the
// player's contestant with a keyboard-driven joystick, and AI contestants
// from the level's own prefab (its bodies, agents and health bars). Tests
// push the stick and press the kick button's action as a player would.
#pragma once

#include <string>
#include <vector>

#include "core/UiManager.h"
#include "levels/survival/contestant.h"
#include "levels/survival/lvl2playerAi.h"
#include "levels/survival/lvl2playerctr.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace game::survival_test {

struct ArenaSetup {
    float countdown = 1000;      // the HUD's `t`, seconds
    ls::Vec3 player{0, 0, 0};    // where the player's contestant stands
    std::vector<ls::Vec3> ais{}; // where each AI stands, named "Ai0", "Ai1", …
    float aiSpeed = -1;          // the agents' speed; < 0 keeps the prefab's
};

inline std::string vec(ls::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

inline std::string arenaJson(const ArenaSetup& s) {
    std::string ais;
    for (size_t k = 0; k < s.ais.size(); ++k) {
        ais += R"(, {"prefab": "survival_contestant", "name": "Ai)" + std::to_string(k) +
               R"(", "position": )" + vec(s.ais[k]);
        if (s.aiSpeed >= 0)
            ais +=
                R"(, "override": {"NavMeshAgent": {"speed": )" + std::to_string(s.aiSpeed) + "}}";
        ais += "}";
    }
    std::string sounds;
    for (const char* n : {"click", "start", "hit1", "hit2", "lose", "win"})
        sounds += std::string(sounds.empty() ? "" : ", ") + R"({"name": ")" + n +
                  R"(", "clip": ")" + ls::test::soundFile(n) + R"("})";
    return R"({"objects": [
        {"name": "Sounds", "components": [{"type": "SoundManager", "sounds": [)" +
           sounds + R"(]}]},
        {"name": "GameManager", "components": [{"type": "gamemanager"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiManager", "t": )" +
           std::to_string(s.countdown) + R"(, "startpanel": "/Canvas/StartPanel",
             "gameplaypanel": "/Canvas/Gameplay", "losepanel": "/Canvas/LosePanel",
             "winpanel": "/Canvas/WinPanel", "wineffet": "/Canvas/WinEffect",
             "bloodeefect": "/Blood", "_gamemanager": "/GameManager"}],
         "children": [
            {"name": "StartPanel"}, {"name": "Gameplay", "active": false},
            {"name": "LosePanel", "active": false}, {"name": "WinPanel", "active": false},
            {"name": "WinEffect", "active": false},
            {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                {"type": "Joystick"}]}]},
        {"name": "Blood", "active": false},
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 30],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Nav", "components": [{"type": "NavMeshSurface", "floors": ["/Floor"], "agentRadius": 0.4}]},
        {"name": "Player", "tag": "Player", "position": )" +
           vec(s.player) + R"(, "components": [
            {"type": "Rigidbody", "useGravity": false, "freezeRotation": true},
            {"type": "CapsuleCollider", "center": [0, 0.95, 0], "radius": 0.41, "height": 1.9},
            {"type": "lvl2playerctr", "thisRigidbody": ".", "joystick": "/Canvas/Stick",
             "moveSpeed": 250, "maxX": 12, "maxZ": 12, "num": "./Number"}],
         "children": [
            {"name": "Car", "components": [{"type": "Animator", "controller": "humanoid"}]},
            {"name": "HealthBar", "children": [
                {"name": "Back"},
                {"name": "Fill", "components": [{"type": "RectTransform"},
                    {"type": "Image", "imageType": "filled"}]}]},
            {"name": "Number", "components": [{"type": "TextMesh"}]}]})" +
           ais + "]}";
}

struct SurvivalArena {
    ls::test::TestWorld w;
    lvl2playerctr* pc = nullptr;
    UiManager* ui = nullptr;
    std::vector<ls::Ref<lvl2playerAi>> ais;

    explicit SurvivalArena(const ArenaSetup& s = {}) {
        w.fromJson(arenaJson(s));
        ls::Prefs::setString("cNumber", "067");
        pc = w.world().find("Player")->getComponent<lvl2playerctr>();
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        for (size_t k = 0; k < s.ais.size(); ++k)
            ais.emplace_back(
                w.world().find("Ai" + std::to_string(k))->getComponent<lvl2playerAi>());
        w.step(1);
    }

    void stick(float h, float v) {
        w.input().stick = {h, v};
        w.input().scriptStick = h != 0 || v != 0;
    }
    void pressStart() { ui->btnstart2(); }
    static ls::Image& bar(ls::GameObject& g) { return *contestant::healthImage(g); }
    ls::Image& playerBar() { return bar(pc->gameObject()); }
    ls::Image& aiBar(size_t k) { return bar(ais[k]->gameObject()); }
    static std::string state(ls::GameObject& g) {
        return g.getComponentInChildren<ls::Animator>()->currentState();
    }
    ls::Vec3 at() const { return pc->transform().position(); }
    double now() const { return ls::Time::time(); }
    bool shown(const char* path) { return w.world().findPath(path)->activeSelf(); }
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    // Game times of the trace records of `kind` whose `key` is `value`.
    std::vector<double> tracedAt(const std::string& kind, const std::string& key,
                                 const nlohmann::json& value) const {
        std::vector<double> out;
        for (auto& r : w.traced(kind))
            if (r[key] == value && (kind != "active" || r["value"] == true))
                out.push_back(r["t"].get<double>());
        return out;
    }
};

} // namespace game::survival_test

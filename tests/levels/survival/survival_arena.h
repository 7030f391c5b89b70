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
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::survival_test {

// Tests fill this in by field name, and C++ wants those names in the order of declaration, so
// moving a field can break tests that set several.
struct ArenaSetup {
    float countdown = 1000;      // the HUD's `t`, seconds
    ls::Vec3 player{0, 0, 0};    // where the player's contestant stands
    std::vector<ls::Vec3> ais{}; // where each AI stands, named "Ai0", "Ai1", …
    // 0 is a real speed and is passed on, which is why the mark for "leave it alone" has to be
    // negative.
    float aiSpeed = -1;          // the agents' speed; < 0 keeps the prefab's
};

// Builds the scene text from `s`. As paths tie the objects together, "/Canvas/Stick", "/Blood" and
// "/Floor" must go on matching the names given here.
inline std::string arenaJson(const ArenaSetup& s) {
    using namespace ls::test;
    SceneBuilder scene;
    scene.add(soundRegistry({"click", "start", "hit1", "hit2", "lose", "win"}));
    scene.add(SceneObject("GameManager").with(SceneComponent("gamemanager")));
    scene.add(hudCanvas(hudManager(s.countdown).set("bloodeefect", "/Blood"))
                  .child(SceneObject("Stick")
                             .with(SceneComponent("RectTransform", {{"sizeDelta", {300, 300}}}))
                             .with(SceneComponent("Joystick"))));
    scene.add(SceneObject("Blood").active(false));
    // The scale makes the box 30 by 1 by 30. Its centre is at y = -0.5, so its top face lies at y
    // = 0, where the contestants are placed, and it reaches 15 each way, past the player's bounds
    // of 12.
    scene.add(SceneObject("Floor")
                  .position({0, -0.5f, 0})
                  .scale({30, 1, 30})
                  .with(SceneComponent("BoxCollider")));
    scene.add(SceneObject("Nav").with(
        SceneComponent("NavMeshSurface", {{"floors", {"/Floor"}}, {"agentRadius", 0.4}})));
    // The capsule is 1.9 high around y = 0.95, so it spans 0 to 1.9 and just rests on the floor's
    // top. Raising the height without the centre would sink it into the floor. Fill holds the only
    // Image below the player, and its amount is the health that playerBar() reads.
    scene.add(
        SceneObject("Player")
            .tag("Player")
            .position(s.player)
            .with(SceneComponent("Rigidbody", {{"useGravity", false}, {"freezeRotation", true}}))
            .with(SceneComponent("CapsuleCollider",
                                 {{"center", {0, 0.95, 0}}, {"radius", 0.41}, {"height", 1.9}}))
            .with(SceneComponent("lvl2playerctr", {{"thisRigidbody", "."},
                                                   {"joystick", "/Canvas/Stick"},
                                                   {"moveSpeed", 250},
                                                   {"maxX", 12},
                                                   {"maxZ", 12},
                                                   {"num", "./Number"}}))
            .child(
                SceneObject("Car").with(SceneComponent("Animator", {{"controller", "humanoid"}})))
            .child(SceneObject("HealthBar")
                       .child(SceneObject("Back"))
                       .child(SceneObject("Fill")
                                  .with(SceneComponent("RectTransform"))
                                  .with(SceneComponent("Image", {{"imageType", "filled"}}))))
            .child(SceneObject("Number").with(SceneComponent("TextMesh"))));
    for (size_t k = 0; k < s.ais.size(); ++k) {
        SceneObject ai =
            SceneObject("Ai" + std::to_string(k)).prefab("survival_contestant").position(s.ais[k]);
        // Overrides the agent's speed for this one contestant. With a negative aiSpeed no override
        // is written and the prefab's value stands.
        if (s.aiSpeed >= 0) ai.set("override", {{"NavMeshAgent", {{"speed", s.aiSpeed}}}});
        scene.add(ai);
    }
    return scene.text();
}

// AIs are held by Ref because they are removed some time after dying: the reference then tests
// false, where a plain pointer would dangle. Check it before using ais[k] once a contestant may
// have died. The others stay in the list at their own index.
struct SurvivalArena {
    ls::test::TestWorld w;
    lvl2playerctr* pc = nullptr;
    UiManager* ui = nullptr;
    std::vector<ls::Ref<lvl2playerAi>> ais;

    explicit SurvivalArena(const ArenaSetup& s = {}) {
        w.fromJson(arenaJson(s));
        // Stored before the first step, so it is there when the components start. Being a string,
        // it keeps its leading zero.
        ls::Prefs::setString("cNumber", "067");
        pc = w.world().find("Player")->getComponent<lvl2playerctr>();
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        for (size_t k = 0; k < s.ais.size(); ++k)
            ais.emplace_back(
                w.world().find("Ai" + std::to_string(k))->getComponent<lvl2playerAi>());
        w.step(1);
    }

    // Stays pushed until the next call; stick(0, 0) lets go and clears `scriptStick` as well. A
    // negative `v` walks toward -z, away from AIs placed at positive z.
    void stick(float h, float v) {
        w.input().stick = {h, v};
        w.input().scriptStick = h != 0 || v != 0;
    }
    // Runs the start action directly, with no click and no frame stepped.
    void pressStart() { ui->btnstart2(); }
    // The reference points into the contestant's own objects, so it must not be kept beyond that
    // contestant's removal. A fill amount of 1 is an unhurt contestant.
    static ls::Image& bar(ls::GameObject& g) { return *contestant::healthImage(g); }
    ls::Image& playerBar() { return bar(pc->gameObject()); }
    ls::Image& aiBar(size_t k) { return bar(ais[k]->gameObject()); }
    // Searches the children too, since the player's Animator sits on Car and not on the root
    // object.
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
        // Gathers each match, not just the first. Records of kind "active" count only when their
        // `value` is true, so an object shown, hidden and shown again gives two times, not three.
        // An empty list means it never happened.
        for (auto& r : w.traced(kind))
            if (r[key] == value && (kind != "active" || r["value"] == true))
                out.push_back(r["t"].get<double>());
        return out;
    }
};

} // namespace game::survival_test

// RedLightTrack: a short red light, green light track built in code: the
// sound registry, a HUD with its indicators and panels, the doll, the
// player's contestant with a keyboard-driven joystick, optional coins, AI
// contestants and a finish line. Tests push the stick through the input
// state, as a player would.
#pragma once

#include <string>
#include <vector>

#include "core/UiManager.h"
#include "levels/redlight/PlayerController.h"
#include "levels/redlight/aiplayer.h"
#include "levels/redlight/enemCtr.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::redlight_test {

// A frame a hair longer than 1/60 s, so a stretch of frames never falls a
// float rounding short of the seconds it is meant to cover.
constexpr double kFrame = 1.0 / 60 + 1e-4;

// The defaults keep what a test does not ask for out of its way: the countdown lasts 1000 s, the
// AI finish lies 1000 units off, and there are no coins or AIs. A test then sets just the fields
// it is about.
struct TrackSetup {
    float firstGreen = 3;        // the doll's `mytimer`, seconds
    float countdown = 1000;      // the HUD's `t`, seconds
    float finishZ = 40;          // where the finish line lies
    std::vector<float> coinsZ{}; // coin positions along z
    int ais = 0;                 // AI contestants, side by side at z = 0
    float aiFinishZ = 1000;      // a finish trigger in front of the first AI only
    float cameraSpeed = 5;
};

// Writes the whole scene as text for fromJson. Components refer to objects by path: "/Canvas/Bar"
// starts at the scene's root, "./Car" at the object that holds the component, and "." is that
// object itself. Renaming or moving an object here means changing each path that names it, and the
// lookups in RedLightTrack and in the tests too.
inline std::string trackJson(const TrackSetup& s) {
    using namespace ls::test;
    SceneBuilder scene;
    scene.add(soundRegistry(
        {"click", "enem", "search", "fire1", "fire2", "hit1", "hit2", "lose", "win"}));
    scene.add(SceneObject("GameManager").with(SceneComponent("gamemanager")));
    // Of the panels and indicators, StartPanel alone is left active, so a test that later finds
    // another one shown knows that play switched it on. Bar is active from the start but filled to
    // 0.
    scene.add(
        SceneObject("Canvas")
            .with(SceneComponent("Canvas"))
            .with(hudManager(s.countdown)
                      .set("red", "/Canvas/Bar")
                      .set("green", "/Canvas/Green")
                      .set("redSignal", "/Canvas/RedSignal")
                      .set("greenSignal", "/Canvas/GreenSignal")
                      .set("yellowSignal", "/Canvas/YellowSignal"))
            .child(SceneObject("score")
                       .with(SceneComponent("RectTransform"))
                       .with(SceneComponent("Text")))
            .child(SceneObject("Bar")
                       .with(SceneComponent("RectTransform"))
                       .with(SceneComponent("Image", {{"imageType", "filled"}, {"fillAmount", 0}})))
            .child(SceneObject("Green").active(false))
            .child(SceneObject("RedSignal").active(false))
            .child(SceneObject("GreenSignal").active(false))
            .child(SceneObject("YellowSignal").active(false))
            .child(SceneObject("StartPanel"))
            .child(SceneObject("Gameplay").active(false))
            .child(SceneObject("LosePanel").active(false))
            .child(SceneObject("WinEffect").active(false))
            .child(SceneObject("WinPanel")
                       .active(false)
                       .child(SceneObject("ButtonDoubleUp")
                                  .with(SceneComponent("RectTransform"))
                                  .with(SceneComponent("Button")))
                       .child(SceneObject("Doubled").active(false)))
            .child(SceneObject("Stick")
                       .with(SceneComponent("RectTransform", {{"sizeDelta", {300, 300}}}))
                       .with(SceneComponent("Joystick"))));
    scene.add(SceneObject("girlEnem").with(SceneComponent("enemCtr", {{"mytimer", s.firstGreen}})));
    // Gravity is off because the scene has no floor to hold the body up, and the frozen rotation
    // keeps collisions from turning it, which would disturb facing(). The `destination` path leads
    // back to the player itself, while Rocket, Shots and Guard are shared with the AIs.
    scene.add(
        SceneObject("Player")
            .tag("Player")
            .with(SceneComponent("Rigidbody", {{"useGravity", false}, {"freezeRotation", true}}))
            .with(SceneComponent("BoxCollider"))
            .with(SceneComponent("PlayerController", {{"thisRigidbody", "/Player"},
                                                      {"joystick", "/Canvas/Stick"},
                                                      {"moveSpeed", 250},
                                                      {"maxX", 10},
                                                      {"maxZ", 100},
                                                      {"blast", "/Blast"},
                                                      {"car", "./Car"},
                                                      {"playerNumber", "./Number"},
                                                      {"machine", "/girlEnem"},
                                                      {"prefabRocket", "/Rocket"},
                                                      {"prefabParent", "/Shots"},
                                                      {"prefabInstantiatePosition", "/Guard"},
                                                      {"destination", "/Player"}}))
            .child(SceneObject("Car")
                       .child(SceneObject("Pieces").with(
                           SceneComponent("MeshExplosion", {{"enabled", false}})))
                       .child(SceneObject("Model")))
            .child(SceneObject("Number").position({0, 2, 0}).with(SceneComponent("TextMesh"))));
    // This one at the root serves the player alone, since each AI carries a Blast of its own as a
    // child. Both kinds start inactive.
    scene.add(SceneObject("Blast").active(false));
    scene.add(SceneObject("Rocket").active(false));
    scene.add(SceneObject("Shots"));
    scene.add(SceneObject("Guard").position({0, 5, 60}));
    // Unlike AiFinish and the coins, this box does not ask to be a trigger. It is 1 deep around
    // its centre, so with finishZ = 40 its near face lies at z = 39.5, and a body meets it before
    // its own z reads 40.
    scene.add(SceneObject("Finish")
                  .tag("win")
                  .position({0, 0, s.finishZ})
                  .with(SceneComponent("BoxCollider", {{"size", {20, 2, 1}}})));
    // The box is 1 wide around x = 3 and so covers x from 2.5 to 3.5. That is the lane of Ai0; Ai1
    // stands at x = 5 and the player's lane is x = 0, so neither runs into it going straight
    // ahead.
    scene.add(SceneObject("AiFinish")
                  .tag("win")
                  .position({3, 0, s.aiFinishZ})
                  .with(SceneComponent("BoxCollider", {{"isTrigger", true}, {"size", {1, 2, 1}}})));
    scene.add(SceneObject("Main Camera")
                  .position({0, 4, -8})
                  .with(SceneComponent("camfollow", {{"speed", s.cameraSpeed}})));
    // Coins lie at x = 0, in the player's lane, so pushing the stick straight ahead is enough to
    // reach them. As triggers they report the touch without stopping the body. The index in the
    // name keeps them apart even when two share a z.
    for (size_t k = 0; k < s.coinsZ.size(); ++k)
        scene.add(SceneObject("Coin" + std::to_string(k))
                      .tag("coin")
                      .position({0, 0, s.coinsZ[k]})
                      .with(SceneComponent("BoxCollider", {{"isTrigger", true}})));
    // The lanes are 2 apart: k = 0, 1, 2 stand at x = 3, 5, 7. Odd ones get `femal` true, so a
    // test that needs both kinds must ask for at least two AIs. The bodies are kinematic, so
    // collisions do not push them off their lanes.
    for (int k = 0; k < s.ais; ++k)
        scene.add(
            SceneObject("Ai" + std::to_string(k))
                .position({3.0f + 2.0f * k, 0, 0})
                .with(SceneComponent("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
                .with(SceneComponent("BoxCollider"))
                .with(SceneComponent("aiplayer", {{"femal", k % 2 == 1},
                                                  {"car", "./Car"},
                                                  {"blast", "./Blast"},
                                                  {"prefabRocket", "/Rocket"},
                                                  {"prefabParent", "/Shots"},
                                                  {"prefabInstantiatePosition", "/Guard"},
                                                  {"destination", "."}}))
                .child(SceneObject("Car")
                           .with(SceneComponent("Animator", {{"controller", "humanoid"}}))
                           .child(SceneObject("Pieces").with(
                               SceneComponent("MeshExplosion", {{"enabled", false}})))
                           .child(SceneObject("Model")))
                .child(SceneObject("Blast").active(false)));
    return scene.text();
}

// The world `w` owns the scene, and the pointers below are borrowed from it. They hold as long as
// their objects do, so a test must not use one after its object has been destroyed.
struct RedLightTrack {
    ls::test::TestWorld w;
    PlayerController* pc = nullptr;
    enemCtr* doll = nullptr;
    UiManager* ui = nullptr;
    std::vector<aiplayer*> ais;

    // `configure` goes to the world's constructor and so is handed over before the scene is
    // loaded. The rest follows a fixed order: load, store the preferences, look up the components,
    // then run the first frame.
    explicit RedLightTrack(const TrackSetup& s = {}, int coinBalance = 0,
                           std::function<void(ls::EngineOptions&)> configure = {})
        : w(std::move(configure)) {
        w.fromJson(trackJson(s));
        // After the progress store's first-run keys, before anyone starts.
        ls::Prefs::setInt("coin", coinBalance);
        // The scene test shows this key ending up as the text of `playerNumber`. It is a string,
        // as the label is.
        ls::Prefs::setString("cNumber", "456");
        // The names must be the ones trackJson writes. The result of find is used at once, so a
        // name that is not in the scene breaks the constructor rather than failing an expectation.
        pc = w.world().find("Player")->getComponent<PlayerController>();
        doll = w.world().find("girlEnem")->getComponent<enemCtr>();
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        // Filled in name order, so ais[k] is "Ai" + k and its `femal` is true exactly when k is
        // odd.
        for (int k = 0; k < s.ais; ++k)
            ais.push_back(w.world().find("Ai" + std::to_string(k))->getComponent<aiplayer>());
        // Runs the first frame, so a test begins with components that have started and have read
        // the preferences stored above.
        w.step(1);
    }

    // The push lasts until the next call, over as many frames as are stepped. stick(0, 0) lets go:
    // it also clears `scriptStick`, which is set whenever either axis is not 0.
    void stick(float h, float v) {
        w.input().stick = {h, v};
        w.input().scriptStick = h != 0 || v != 0;
    }
    // Calls the button's action directly, without a pointer or a click, so it works wherever the
    // button lies. No frame is stepped here; what needs a frame shows after the next step.
    void pressStart() { ui->btnstart(); }
    float z() const { return pc->transform().position().z; }
    // +1 facing up the track (+z), −1 facing back.
    float facing() const { return pc->transform().forward().z; }
    // A time taken here can be passed to tracedAt as `from`, to leave out what was recorded
    // earlier.
    double now() const { return ls::Time::time(); }
    // Reads the object's own flag and not its parents': "/Canvas/WinPanel/Doubled" can be shown by
    // this test while WinPanel is hidden. The path must exist.
    bool shown(const char* path) { return w.world().findPath(path)->activeSelf(); }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    // Game time of the first trace record of `kind` whose `key` is `value`
    // at or after `from`; -1 when there is none.
    double tracedAt(const std::string& kind, const std::string& key, const nlohmann::json& value,
                    double from = 0) const {
        // The 1e-6 of slack keeps a record made at `from` itself from being lost to rounding: with
        // from = 3, one at 2.9999995 counts and one at 2.999 does not. Values are compared as
        // JSON, so the string "1" does not match the number 1.
        for (auto& r : w.traced(kind))
            if (r[key] == value && r["t"].get<double>() >= from - 1e-6) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::redlight_test

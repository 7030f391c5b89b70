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
#include "support/scene_check.h"
#include "support/test_world.h"

namespace game::redlight_test {

// A frame a hair longer than 1/60 s, so a stretch of frames never falls a
// float rounding short of the seconds it is meant to cover.
constexpr double kFrame = 1.0 / 60 + 1e-4;

struct TrackSetup {
    float firstGreen = 3;        // the doll's `mytimer`, seconds
    float countdown = 1000;      // the HUD's `t`, seconds
    float finishZ = 40;          // where the finish line lies
    std::vector<float> coinsZ{}; // coin positions along z
    int ais = 0;                 // AI contestants, side by side at z = 0
    float aiFinishZ = 1000;      // a finish trigger in front of the first AI only
    float cameraSpeed = 5;
};

inline std::string num(float v) {
    return std::to_string(v);
}

inline std::string trackJson(const TrackSetup& s) {
    std::string coins;
    for (size_t k = 0; k < s.coinsZ.size(); ++k)
        coins += R"(, {"name": "Coin)" + std::to_string(k) +
                 R"(", "tag": "coin", "position": [0, 0, )" + num(s.coinsZ[k]) +
                 R"(], "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    std::string ais;
    for (int k = 0; k < s.ais; ++k)
        ais +=
            R"(, {"name": "Ai)" + std::to_string(k) + R"(", "position": [)" + num(3.0f + 2.0f * k) +
            R"(, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                {"type": "BoxCollider"}, {"type": "aiplayer", "femal": )" +
            (k % 2 ? "true" : "false") + R"(, "car": "./Car", "blast": "./Blast",
                 "prefabRocket": "/Rocket", "prefabParent": "/Shots", "prefabInstantiatePosition": "/Guard",
                 "destination": "."}],
               "children": [{"name": "Car", "components": [{"type": "Animator", "controller": "humanoid"}], "children": [
                    {"name": "Pieces", "components": [{"type": "MeshExplosion", "enabled": false}]},
                    {"name": "Model"}]},
                  {"name": "Blast", "active": false}]})";
    std::string sounds = ls::test::soundEntries(
        {"click", "enem", "search", "fire1", "fire2", "hit1", "hit2", "lose", "win"});
    return R"({"objects": [
        {"name": "Sounds", "components": [{"type": "SoundManager", "sounds": [)" +
           sounds + R"(]}]},
        {"name": "GameManager", "components": [{"type": "gamemanager"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiManager", "t": )" +
           num(s.countdown) + R"(, "red": "/Canvas/Bar", "green": "/Canvas/Green",
             "redSignal": "/Canvas/RedSignal", "greenSignal": "/Canvas/GreenSignal",
             "yellowSignal": "/Canvas/YellowSignal", "startpanel": "/Canvas/StartPanel",
             "gameplaypanel": "/Canvas/Gameplay", "losepanel": "/Canvas/LosePanel",
             "winpanel": "/Canvas/WinPanel", "wineffet": "/Canvas/WinEffect", "_gamemanager": "/GameManager"}],
         "children": [
            {"name": "score", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Bar", "components": [{"type": "RectTransform"},
                {"type": "Image", "imageType": "filled", "fillAmount": 0}]},
            {"name": "Green", "active": false}, {"name": "RedSignal", "active": false},
            {"name": "GreenSignal", "active": false}, {"name": "YellowSignal", "active": false},
            {"name": "StartPanel"}, {"name": "Gameplay", "active": false},
            {"name": "LosePanel", "active": false}, {"name": "WinEffect", "active": false},
            {"name": "WinPanel", "active": false, "children": [
                {"name": "ButtonDoubleUp", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                {"name": "Doubled", "active": false}]},
            {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                {"type": "Joystick"}]}]},
        {"name": "girlEnem", "components": [{"type": "enemCtr", "mytimer": )" +
           num(s.firstGreen) + R"(}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "Rigidbody", "useGravity": false, "freezeRotation": true}, {"type": "BoxCollider"},
            {"type": "PlayerController", "thisRigidbody": "/Player", "joystick": "/Canvas/Stick",
             "moveSpeed": 250, "maxX": 10, "maxZ": 100, "blast": "/Blast", "car": "./Car",
             "playerNumber": "./Number", "machine": "/girlEnem", "prefabRocket": "/Rocket",
             "prefabParent": "/Shots", "prefabInstantiatePosition": "/Guard", "destination": "/Player"}],
         "children": [
            {"name": "Car", "children": [
                {"name": "Pieces", "components": [{"type": "MeshExplosion", "enabled": false}]},
                {"name": "Model"}]},
            {"name": "Number", "position": [0, 2, 0], "components": [{"type": "TextMesh"}]}]},
        {"name": "Blast", "active": false},
        {"name": "Rocket", "active": false},
        {"name": "Shots"},
        {"name": "Guard", "position": [0, 5, 60]},
        {"name": "Finish", "tag": "win", "position": [0, 0, )" +
           num(s.finishZ) + R"(], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]},
        {"name": "AiFinish", "tag": "win", "position": [3, 0, )" +
           num(s.aiFinishZ) +
           R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}]},
        {"name": "Main Camera", "position": [0, 4, -8], "components": [{"type": "camfollow", "speed": )" +
           num(s.cameraSpeed) + "}]}" + coins + ais + "]}";
}

struct RedLightTrack {
    ls::test::TestWorld w;
    PlayerController* pc = nullptr;
    enemCtr* doll = nullptr;
    UiManager* ui = nullptr;
    std::vector<aiplayer*> ais;

    explicit RedLightTrack(const TrackSetup& s = {}, int coinBalance = 0,
                           std::function<void(ls::EngineOptions&)> configure = {})
        : w(std::move(configure)) {
        w.fromJson(trackJson(s));
        // After the progress store's first-run keys, before anyone starts.
        ls::Prefs::setInt("coin", coinBalance);
        ls::Prefs::setString("cNumber", "456");
        pc = w.world().find("Player")->getComponent<PlayerController>();
        doll = w.world().find("girlEnem")->getComponent<enemCtr>();
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        for (int k = 0; k < s.ais; ++k)
            ais.push_back(w.world().find("Ai" + std::to_string(k))->getComponent<aiplayer>());
        w.step(1);
    }

    void stick(float h, float v) {
        w.input().stick = {h, v};
        w.input().scriptStick = h != 0 || v != 0;
    }
    void pressStart() { ui->btnstart(); }
    float z() const { return pc->transform().position().z; }
    // +1 facing up the track (+z), −1 facing back.
    float facing() const { return pc->transform().forward().z; }
    double now() const { return ls::Time::time(); }
    bool shown(const char* path) { return w.world().findPath(path)->activeSelf(); }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    // Game time of the first trace record of `kind` whose `key` is `value`
    // at or after `from`; -1 when there is none.
    double tracedAt(const std::string& kind, const std::string& key, const nlohmann::json& value,
                    double from = 0) const {
        for (auto& r : w.traced(kind))
            if (r[key] == value && r["t"].get<double>() >= from - 1e-6) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::redlight_test

// GlassTapBridge: a tap glass bridge built in code: two columns of 14 panels
// whose glass follows a path string ('L': the left panel holds, 'R': the
// right one), a finish platform, the contestant, the sound player, the
// panels and buttons of the HUD and a shatter template. Tests press the
// buttons' operations as the buttons would and step the clock.
#pragma once

#include <string>

#include "levels/glassbridge/PlayerControllerGlass.h"
#include "levels/glassbridge/blinkPath.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace game::glass_tap_test {

// The default path: a change of column at every other pair.
inline const std::string kPath = "LLRRLLRRLLRRLL";
constexpr float kPanelGap = 2; // z between pairs, units
constexpr float kColumnX = 1;  // |x| of the columns, units
constexpr float kFinishZ = 34; // the finish platform, units

inline std::string column(const char* name, char side, const std::string& path) {
    std::string panels;
    for (size_t i = 0; i < path.size(); ++i) {
        bool holds = path[i] == side;
        panels += std::string(i ? ", " : "") + R"({"name": "Glass)" + std::to_string(i) +
                  R"(", "position": [)" + std::to_string(side == 'L' ? -kColumnX : kColumnX) +
                  ", 0, " + std::to_string(kPanelGap * (i + 1)) +
                  R"(], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": ")" +
                  (holds ? "glass 1" : "glass") + R"("}]})";
    }
    return R"({"name": ")" + std::string(name) +
           R"(", "components": [{"type": "blinkPath"}], "children": [)" + panels + "]}";
}

inline std::string bridgeJson(const std::string& path = kPath) {
    std::string clips;
    for (const char* n : {"jump", "fall", "shatter", "win", "lose", "fire"})
        clips += std::string(clips.empty() ? "" : ", ") + "\"" + n + "\": \"" +
                 ls::test::soundFile(n) + "\"";
    return R"({"objects": [
        {"name": "Sounds", "components": [{"type": "SoundManagerGlass", )" +
           clips + R"(}]},
        )" +
           column("LeftCubes", 'L', path) + ",\n" + column("RightCubes", 'R', path) + R"(,
        {"name": "Finish", "position": [0, 0, )" +
           std::to_string(kFinishZ) + R"(]},
        {"name": "Shatter", "active": false, "children": [{"name": "Piece"}]},
        {"name": "Confetti", "active": false},
        {"name": "Contestant", "components": [
            {"type": "Animator", "controller": "humanoid"},
            {"type": "PlayerControllerGlass", "leftCubes": "/LeftCubes", "rightCubes": "/RightCubes",
             "finalCube": "/Finish", "rightButton": "/Canvas/GamePLay/Right",
             "leftButton": "/Canvas/GamePLay/Left", "particles": "/Shatter", "SMG": "/Sounds",
             "tapToStaart": "/Canvas/Tap", "GamePLay": "/Canvas/GamePLay", "GameOver": "/Canvas/GameOver",
             "LevelComplete": "/Canvas/LevelComplete", "watchVidedoPanel": "/Canvas/Video",
             "hintbutton": "/Canvas/GamePLay/Hint", "num": "./Number", "wineffect": "/Confetti"}],
         "children": [{"name": "Number", "components": [{"type": "TextMesh"}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Tap"},
            {"name": "GamePLay", "active": false, "children": [
                {"name": "Left"}, {"name": "Right"}, {"name": "Hint"}]},
            {"name": "GameOver", "active": false}, {"name": "LevelComplete", "active": false},
            {"name": "Video", "active": false},
            {"name": "loading", "components": [{"type": "RectTransform"},
                {"type": "Image", "enabled": false}], "children": [{"name": "Spinner", "active": false}]}]}
    ]})";
}

struct GlassTapBridge {
    ls::test::TestWorld w;
    PlayerControllerGlass* pc = nullptr;

    explicit GlassTapBridge(const std::string& path = kPath,
                            std::function<void(ls::EngineOptions&)> configure = {})
        : w(std::move(configure)) {
        ls::Prefs::setString("cNumber", "067");
        w.fromJson(bridgeJson(path));
        pc = w.world().find("Contestant")->getComponent<PlayerControllerGlass>();
        w.step(1);
    }

    bool shown(const std::string& path) const {
        ls::GameObject* g = ls::world().findPath(path);
        return g && g->activeSelf();
    }
    ls::GameObject* panel(char side, int i) const {
        return ls::world().findPath(std::string(side == 'L' ? "/LeftCubes" : "/RightCubes") +
                                    "/Glass" + std::to_string(i));
    }
    ls::Color colour(char side, int i) const {
        return panel(side, i)->getComponent<ls::MeshRenderer>()->drawnMaterial().color;
    }
    void press(char side) {
        if (side == 'L')
            pc->LeftButtonPressed();
        else
            pc->RightButtonPressed();
    }
    // Presses and steps until the contestant lands (the buttons come back).
    void jump(char side) {
        press(side);
        stepUntil([&] { return shown("/Canvas/GamePLay/Left"); }, 5);
    }
    ls::Vec3 at() const { return pc->transform().position(); }
    double now() const { return ls::Time::time(); }
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    int count(const std::string& kind, const std::string& key, const nlohmann::json& value) const {
        int n = 0;
        for (auto& r : w.traced(kind))
            if (r.value(key, nlohmann::json()) == value) ++n;
        return n;
    }
    int logs(const std::string& msg) const { return count("log", "msg", msg); }
    int sounds(const std::string& clip) const {
        int n = 0;
        for (auto& r : w.traced("sound"))
            if (r["op"] == "oneshot" && r["name"] == clip) ++n;
        return n;
    }
};

} // namespace game::glass_tap_test

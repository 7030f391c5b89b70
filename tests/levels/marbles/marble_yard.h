// MarbleYard: a small marble level built in code: the sound registry, a HUD
// with its panels, the aim bar with its marker, five icons, the launch point
// with an inactive marble template, a walled floor round a lined pit holding
// the target, and the camera. Tests release through the bar's shoot operation,
// as the THROW button does.
#pragma once

#include <string>
#include <vector>

#include "core/UiManager.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace game::marbles_test {

struct YardSetup {
    float countdown = 1000;                  // the HUD's `t`, seconds
    float holeNear = 10.2f, holeFar = 11.8f; // the pit along z; the straight throw lands at 10.8
    bool ads = true;                         // an "AdManager" object
    int icons = 5;
    bool kinematicTemplate = true;
};

inline std::string yardNum(float v) {
    return std::to_string(v);
}

// A box from `lo` to `hi`.
inline std::string yardBox(const std::string& name, float x0, float y0, float z0, float x1,
                           float y1, float z1, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "position": [)" + yardNum((x0 + x1) / 2) + ", " +
           yardNum((y0 + y1) / 2) + ", " + yardNum((z0 + z1) / 2) + R"(], "scale": [)" +
           yardNum(x1 - x0) + ", " + yardNum(y1 - y0) + ", " + yardNum(z1 - z0) + "]" + extra + "}";
}

inline std::string yardJson(const YardSetup& s) {
    const float hx = 0.45f, n = s.holeNear, f = s.holeFar, w = 0.03f;
    const std::string ground = R"(, "tag": "ground", "components": [{"type": "BoxCollider"}])";
    const std::string solid = R"(, "components": [{"type": "BoxCollider"}])";
    std::string yard =
        yardBox("GroundLeft", -5, -1, -3, -hx, 0, 20, ground) + ", " +
        yardBox("GroundRight", hx, -1, -3, 5, 0, 20, ground) + ", " +
        yardBox("GroundNear", -hx, -1, -3, hx, 0, n, ground) + ", " +
        yardBox("GroundFar", -hx, -1, f, hx, 0, 20, ground) + ", " +
        yardBox("WallBack", -5, 0, 20, 5, 0.4f, 20.2f, solid) + ", " +
        yardBox("WallLeft", -5.2f, 0, -3, -5, 0.4f, 20, solid) + ", " +
        yardBox("WallRight", 5, 0, -3, 5.2f, 0.4f, 20, solid) + ", " +
        yardBox("WallFront", -5, 0, -3.2f, 5, 0.4f, -3, solid) + ", " +
        yardBox("PitFloor", -hx, -0.7f, n, hx, -0.6f, f, solid) + ", " +
        yardBox("PitNear", -hx, -0.6f, n, hx, 0, n + w, solid) + ", " +
        yardBox("PitFar", -hx, -0.6f, f - w, hx, 0, f, solid) + ", " +
        yardBox("PitLeft", -hx, -0.6f, n, -hx + w, 0, f, solid) + ", " +
        yardBox("PitRight", hx - w, -0.6f, n, hx, 0, f, solid) + ", " +
        yardBox("Target", -hx + w, -0.6f, n + w, hx - w, -0.03f, f - w,
                R"(, "tag": "Finish", "components": [{"type": "BoxCollider", "isTrigger": true}])");
    std::string icons, iconPaths;
    for (int k = 0; k < s.icons; ++k) {
        icons += R"(, {"name": "Icon)" + std::to_string(k) + R"("})";
        iconPaths +=
            std::string(k ? ", " : "") + R"("/Canvas/Icons/Icon)" + std::to_string(k) + "\"";
    }
    std::string sounds;
    for (const char* name : {"click", "win", "lose"})
        sounds += std::string(sounds.empty() ? "" : ", ") + R"({"name": ")" + name +
                  R"(", "clip": ")" + ls::test::soundFile(name) + R"("})";
    std::string ads =
        s.ads
            ? R"({"name": "AdManager", "components": [{"type": "AdsManagerNew"}, {"type": "MobileAdsScript"}]},)"
            : "";
    return R"({"objects": [
        {"name": "Sounds", "components": [{"type": "SoundManager", "sounds": [)" +
           sounds + R"(]}]},
        {"name": "GameManager", "components": [{"type": "gamemanager"}]}, )" +
           ads + R"(
        {"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "UiManager", "t": )" +
           yardNum(s.countdown) + R"(, "startpanel": "/Canvas/StartPanel",
             "gameplaypanel": "/Canvas/Gameplay", "losepanel": "/Canvas/LosePanel",
             "winpanel": "/Canvas/WinPanel", "wineffet": "/Canvas/WinEffect", "_gamemanager": "/GameManager"}],
         "children": [
            {"name": "StartPanel"}, {"name": "Gameplay", "active": false},
            {"name": "LosePanel", "active": false}, {"name": "WinPanel", "active": false},
            {"name": "WinEffect", "active": false},
            {"name": "Icons", "children": [)" +
           icons.substr(icons.empty() ? 0 : 2) + R"(]},
            {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [660, 60]},
                {"type": "Image", "imageType": "filled", "fillAmount": 0},
                {"type": "barpwr", "powertime": 1, "rec": "/Canvas/Bar/Marker"}],
             "children": [{"name": "Marker", "components": [{"type": "RectTransform",
                 "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [20, 80]}]}]}]},
        {"name": "Marble", "tag": "marble", "active": false, "position": [0, 0.5, 0], "components": [
            {"type": "SphereCollider", "radius": 0.12},
            {"type": "Rigidbody", "isKinematic": )" +
           (s.kinematicTemplate ? "true" : "false") + R"(, "drag": 0.05, "angularDrag": 1.2,
             "continuousCollision": true},
            {"type": "lvl5marblectr"}]},
        {"name": "Launcher", "position": [0, 0.5, 0], "components": [
            {"type": "lvl5marbleinstant", "mrbl": "/Marble", "mrbimg": [)" +
           iconPaths + R"(]}]},
        {"name": "Main Camera", "position": [0, 2.5, -4.5], "components": [{"type": "lvl5cammove"}]},
        )" +
           yard + "]}";
}

struct MarbleYard {
    ls::test::TestWorld w;
    UiManager* ui = nullptr;
    barpwr* bar = nullptr;
    lvl5marbleinstant* launch = nullptr;
    lvl5cammove* cam = nullptr;

    explicit MarbleYard(const YardSetup& s = {}) {
        w.fromJson(yardJson(s));
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        bar = w.world().findPath("/Canvas/Bar")->getComponent<barpwr>();
        launch = w.world().find("Launcher")->getComponent<lvl5marbleinstant>();
        cam = w.world().find("Main Camera")->getComponent<lvl5cammove>();
        w.step(1);
    }

    // The marble waiting or in flight (the one tagged "marble"), or null.
    lvl5marblectr* inPlay() const {
        ls::GameObject* m = ls::world().findWithTag("marble");
        return m ? m->getComponent<lvl5marblectr>() : nullptr;
    }
    // Every marble spawned so far, oldest first.
    std::vector<lvl5marblectr*> marbles() const {
        return ls::world().findObjectsOfType<lvl5marblectr>();
    }
    float markerX() const { return bar->rec->anchoredPosition.x; }
    // A release with the marker held at `x`.
    void releaseAt(float x) {
        bar->rec->anchoredPosition.x = x;
        bar->multicoins();
    }
    bool iconShown(int k) const {
        return ls::world().findPath("/Canvas/Icons/Icon" + std::to_string(k))->activeSelf();
    }
    bool shown(const char* path) const { return ls::world().findPath(path)->activeSelf(); }
    double now() const { return ls::Time::time(); }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    int sounds(const std::string& name) const {
        int n = 0;
        for (auto& r : w.traced("sound"))
            if (r["op"] == "play" && r["name"] == name) ++n;
        return n;
    }
    // Game time of the first trace record of `kind` whose `key` is `value`; -1 if none.
    double tracedAt(const std::string& kind, const std::string& key,
                    const nlohmann::json& value) const {
        for (auto& r : w.traced(kind))
            if (r[key] == value) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::marbles_test

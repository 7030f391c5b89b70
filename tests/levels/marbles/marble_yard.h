// MarbleYard: a small marble level built in code: the sound registry, a HUD
// with its panels, the aim bar with its marker, five icons, the launch point
// with an inactive marble template, a walled floor round a lined pit holding
// the target, and the camera. Tests release through the bar's shoot operation,
// as the THROW button does.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/UiManager.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marblectr.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::marbles_test {

// The settings a case may change. The defaults give a complete level that passes the scene check,
// with a countdown too long to end a round by itself.
struct YardSetup {
    float countdown = 1000;                  // the HUD's `t`, seconds
    float holeNear = 10.2f, holeFar = 11.8f; // the pit along z; the straight throw lands at 10.8
    bool ads = true;                         // an "AdManager" object
    // Sets both the icon objects and the paths in mrbimg, so 4 leaves the launcher one entry short
    // of the 5 the scene check wants.
    int icons = 5;
    // False builds a template that the scene check rejects, as a marble must start kinematic.
    bool kinematicTemplate = true;
};

// A box from `lo` to `hi`; its centre and size to the micrometre, as a scene
// file would give them, without the float noise of the arithmetic.
inline ls::test::SceneObject yardBox(const std::string& name, ls::Vec3 lo, ls::Vec3 hi) {
    auto um = [](ls::Vec3 v) { return ls::Vec3(glm::round(glm::dvec3(v) * 1e6) / 1e6); };
    return ls::test::SceneObject(name).position(um((lo + hi) / 2.0f)).scale(um(hi - lo));
}

inline std::string yardJson(const YardSetup& s) {
    using namespace ls::test;
    const float hx = 0.45f, n = s.holeNear, f = s.holeFar, w = 0.03f;
    const SceneComponent box("BoxCollider");
    SceneJson iconPaths = SceneJson::array();
    SceneObject icons("Icons");
    for (int k = 0; k < s.icons; ++k) {
        icons.child(SceneObject("Icon" + std::to_string(k)));
        iconPaths.push_back("/Canvas/Icons/Icon" + std::to_string(k));
    }
    SceneBuilder scene;
    scene.add(soundRegistry({"click", "win", "lose"}));
    scene.add(SceneObject("GameManager").with(SceneComponent("gamemanager")));
    if (s.ads)
        scene.add(SceneObject("AdManager")
                      .with(SceneComponent("AdsManagerNew"))
                      .with(SceneComponent("MobileAdsScript")));
    scene.add(
        hudCanvas(hudManager(s.countdown))
            .child(icons)
            .child(SceneObject("Bar")
                       .with(SceneComponent("RectTransform", {{"sizeDelta", {660, 60}}}))
                       .with(SceneComponent("Image", {{"imageType", "filled"}, {"fillAmount", 0}}))
                       .with(SceneComponent("barpwr",
                                            {{"powertime", 1}, {"rec", "/Canvas/Bar/Marker"}}))
                       .child(SceneObject("Marker").with(
                           SceneComponent("RectTransform", {{"anchorMin", {0, 0.5}},
                                                            {"anchorMax", {0, 0.5}},
                                                            {"sizeDelta", {20, 80}}})))));
    scene.add(SceneObject("Marble")
                  .tag("marble")
                  .active(false)
                  .position({0, 0.5f, 0})
                  .with(SceneComponent("SphereCollider", {{"radius", 0.12}}))
                  .with(SceneComponent("Rigidbody", {{"isKinematic", s.kinematicTemplate},
                                                     {"drag", 0.05},
                                                     {"angularDrag", 1.2},
                                                     {"continuousCollision", true}}))
                  .with(SceneComponent("lvl5marblectr")));
    scene.add(SceneObject("Launcher")
                  .position({0, 0.5f, 0})
                  .with(SceneComponent("lvl5marbleinstant",
                                       {{"mrbl", "/Marble"}, {"mrbimg", iconPaths}})));
    scene.add(
        SceneObject("Main Camera").position({0, 2.5f, -4.5f}).with(SceneComponent("lvl5cammove")));
    for (auto [name, lo, hi] :
         {std::tuple{"GroundLeft", ls::Vec3(-5, -1, -3), ls::Vec3(-hx, 0, 20)},
          {"GroundRight", {hx, -1, -3}, {5, 0, 20}},
          {"GroundNear", {-hx, -1, -3}, {hx, 0, n}},
          {"GroundFar", {-hx, -1, f}, {hx, 0, 20}}})
        scene.add(yardBox(name, lo, hi).tag("ground").with(box));
    for (auto [name, lo, hi] :
         {std::tuple{"WallBack", ls::Vec3(-5, 0, 20), ls::Vec3(5, 0.4f, 20.2f)},
          {"WallLeft", {-5.2f, 0, -3}, {-5, 0.4f, 20}},
          {"WallRight", {5, 0, -3}, {5.2f, 0.4f, 20}},
          {"WallFront", {-5, 0, -3.2f}, {5, 0.4f, -3}},
          {"PitFloor", {-hx, -0.7f, n}, {hx, -0.6f, f}},
          {"PitNear", {-hx, -0.6f, n}, {hx, 0, n + w}},
          {"PitFar", {-hx, -0.6f, f - w}, {hx, 0, f}},
          {"PitLeft", {-hx, -0.6f, n}, {-hx + w, 0, f}},
          {"PitRight", {hx - w, -0.6f, n}, {hx, 0, f}}})
        scene.add(yardBox(name, lo, hi).with(box));
    scene.add(yardBox("Target", {-hx + w, -0.6f, n + w}, {hx - w, -0.03f, f - w})
                  .tag("Finish")
                  .with(SceneComponent("BoxCollider", {{"isTrigger", true}})));
    return scene.text();
}

// Owns the running world and keeps plain pointers to components inside it, so they must not be
// used after w is gone.
struct MarbleYard {
    ls::test::TestWorld w;
    UiManager* ui = nullptr;
    barpwr* bar = nullptr;
    lvl5marbleinstant* launch = nullptr;
    lvl5cammove* cam = nullptr;

    // The lookups rely on the names and paths in yardJson. The single step lets the level start:
    // on return the first marble is waiting and the marker has moved once.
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
        // The template has the same tag but is inactive and is not found, so null means that no
        // marble is in play.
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
        // No frame runs between these two lines, so the sweep cannot move the marker before the
        // release.
        bar->rec->anchoredPosition.x = x;
        bar->multicoins();
    }
    bool iconShown(int k) const {
        return ls::world().findPath("/Canvas/Icons/Icon" + std::to_string(k))->activeSelf();
    }
    // Reports the object's own switch only; an inactive parent makes no difference.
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
        // A repeated event keeps its earliest time, so callers that care about repeats must count
        // them separately, as sounds() does.
        for (auto& r : w.traced(kind))
            if (r[key] == value) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::marbles_test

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
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::glass_tap_test {

// The default path: a change of column at every other pair.
inline const std::string kPath = "LLRRLLRRLLRRLL";
constexpr float kPanelGap = 2; // z between pairs, units
constexpr float kColumnX = 1;  // |x| of the columns, units
// The last pair of the default path stands at z = 2 * 14 = 28, so the platform is 6 units beyond
// it.
constexpr float kFinishZ = 34; // the finish platform, units

// Builds one side of the bridge. A panel gets the material "glass 1" where the path letter names
// its own side, and "glass" otherwise. For a path starting with 'L', Glass0 is "glass 1" in the
// left column and "glass" in the right one.
inline ls::test::SceneObject column(const char* name, char side, const std::string& path) {
    using namespace ls::test;
    SceneObject c = SceneObject(name).with(SceneComponent("blinkPath"));
    // Counting from i + 1 puts the first pair at z = 2, one gap ahead of the contestant at the
    // origin.
    for (size_t i = 0; i < path.size(); ++i)
        c.child(SceneObject("Glass" + std::to_string(i))
                    .position({side == 'L' ? -kColumnX : kColumnX, 0, kPanelGap * (i + 1)})
                    .with(SceneComponent(
                        "MeshRenderer",
                        {{"mesh", "cube"}, {"material", path[i] == side ? "glass 1" : "glass"}})));
    return c;
}

// The references given to the contestant are scene paths, so an object renamed or moved here needs
// the same change in that list. A path of another length changes the number of pairs but not the
// finish, which stays at kFinishZ.
inline std::string bridgeJson(const std::string& path = kPath) {
    using namespace ls::test;
    SceneBuilder scene;
    scene.add(SceneObject("Sounds").with(
        oneShotSounds({"jump", "fall", "shatter", "win", "lose", "fire"})));
    // Both columns read the same path, so with only 'L' and 'R' in it exactly one panel of each
    // pair is "glass 1".
    scene.add(column("LeftCubes", 'L', path));
    scene.add(column("RightCubes", 'R', path));
    scene.add(SceneObject("Finish").position({0, 0, kFinishZ}));
    // Inactive, because it only serves as the template for the shards.
    scene.add(SceneObject("Shatter").active(false).child(SceneObject("Piece")));
    scene.add(SceneObject("Confetti").active(false));
    scene.add(SceneObject("Contestant")
                  .with(SceneComponent("Animator", {{"controller", "humanoid"}}))
                  .with(SceneComponent("PlayerControllerGlass",
                                       {{"leftCubes", "/LeftCubes"},
                                        {"rightCubes", "/RightCubes"},
                                        {"finalCube", "/Finish"},
                                        {"rightButton", "/Canvas/GamePLay/Right"},
                                        {"leftButton", "/Canvas/GamePLay/Left"},
                                        {"particles", "/Shatter"},
                                        {"SMG", "/Sounds"},
                                        {"tapToStaart", "/Canvas/Tap"},
                                        {"GamePLay", "/Canvas/GamePLay"},
                                        {"GameOver", "/Canvas/GameOver"},
                                        {"LevelComplete", "/Canvas/LevelComplete"},
                                        {"watchVidedoPanel", "/Canvas/Video"},
                                        {"hintbutton", "/Canvas/GamePLay/Hint"},
                                        {"num", "./Number"},
                                        {"wineffect", "/Confetti"}}))
                  .child(SceneObject("Number").with(SceneComponent("TextMesh"))));
    // The play controls start hidden under GamePLay while Tap is visible, as before the first tap.
    // The result and video panels are hidden as well.
    scene.add(SceneObject("Canvas")
                  .with(SceneComponent("Canvas"))
                  .child(SceneObject("Tap"))
                  .child(SceneObject("GamePLay")
                             .active(false)
                             .child(SceneObject("Left"))
                             .child(SceneObject("Right"))
                             .child(SceneObject("Hint")))
                  .child(SceneObject("GameOver").active(false))
                  .child(SceneObject("LevelComplete").active(false))
                  .child(SceneObject("Video").active(false))
                  .child(loadingOverlay()));
    return scene.text();
}

// Owns the world and keeps a pointer to the contestant's controller, which is valid only as long
// as that world holds the object. The helpers press, step and read back what the scene shows or
// has traced.
struct GlassTapBridge {
    ls::test::TestWorld w;
    PlayerControllerGlass* pc = nullptr;

    // The configure function goes to the world's constructor, so its options apply before the
    // scene is loaded.
    explicit GlassTapBridge(const std::string& path = kPath,
                            std::function<void(ls::EngineOptions&)> configure = {})
        : w(std::move(configure)) {
        // Set before the scene is loaded, so the number is there whenever the contestant's
        // components first read it.
        ls::Prefs::setString("cNumber", "067");
        w.fromJson(bridgeJson(path));
        pc = w.world().find("Contestant")->getComponent<PlayerControllerGlass>();
        // One frame lets the components start before a test presses anything.
        w.step(1);
    }

    // Reads the object's own flag and not its parents'. Left therefore counts as shown even while
    // GamePLay around it is inactive, and a missing object counts as not shown.
    bool shown(const std::string& path) const {
        ls::GameObject* g = ls::world().findPath(path);
        return g && g->activeSelf();
    }
    // The index counts pairs from 0, so panel 3 stands at z = 8. It must be below the length of
    // the path, since colour() uses the result without a check.
    ls::GameObject* panel(char side, int i) const {
        return ls::world().findPath(std::string(side == 'L' ? "/LeftCubes" : "/RightCubes") +
                                    "/Glass" + std::to_string(i));
    }
    ls::Color colour(char side, int i) const {
        return panel(side, i)->getComponent<ls::MeshRenderer>()->drawnMaterial().color;
    }
    // Calls the controller directly, so it works whether or not the button is visible. Any letter
    // other than 'L' presses the right one.
    void press(char side) {
        if (side == 'L')
            pc->LeftButtonPressed();
        else
            pc->RightButtonPressed();
    }
    // Presses and steps until the contestant lands (the buttons come back).
    void jump(char side) {
        press(side);
        // Waits on the Left button's own flag, so it relies on the press hiding that button first.
        // The wait ends after five seconds at the latest and its outcome is not passed on, so a
        // test has to check for itself where the contestant ended up.
        stepUntil([&] { return shown("/Canvas/GamePLay/Left"); }, 5);
    }
    ls::Vec3 at() const { return pc->transform().position(); }
    double now() const { return ls::Time::time(); }
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    // A record without the key yields a null value, which equals no text or number, so it is
    // skipped rather than failing the count.
    int count(const std::string& kind, const std::string& key, const nlohmann::json& value) const {
        int n = 0;
        for (auto& r : w.traced(kind))
            if (r.value(key, nlohmann::json()) == value) ++n;
        return n;
    }
    int logs(const std::string& msg) const { return count("log", "msg", msg); }
    // The scene's sounds are one shots, so only that operation is counted, and other records that
    // carry the same clip name are left out.
    int sounds(const std::string& clip) const {
        int n = 0;
        for (auto& r : w.traced("sound"))
            if (r["op"] == "oneshot" && r["name"] == clip) ++n;
        return n;
    }
};

} // namespace game::glass_tap_test

// CookieLevel: a small needle carving level built in code. The camera looks
// down +z at pieces in the plane z = 0; each shape is a list of pieces, outline
// ("toCut") or inner ("inner"), at given x, y. The finger is placed so that
// the tip, which stands one unit above it, lands where the test asks.
#pragma once

#include <string>
#include <vector>

#include "box_level.h"
#include "levels/dalgona/collisionControl.h"

namespace game::dalgona_test {

struct Piece {
    float x, y;
    bool outline;
};
using Shape = std::vector<Piece>;

// Four outline pieces in a row at y = 0 and one inner piece above the middle.
inline Shape rowShape() {
    return {{-1, 0, true}, {-0.5f, 0, true}, {0.5f, 0, true}, {1, 0, true}, {0, 0.5f, false}};
}

inline std::string cookieLevelJson(const std::vector<Shape>& shapes) {
    using namespace ls::test;
    SceneObject kids("Shapes");
    for (size_t k = 0; k < shapes.size(); ++k) {
        SceneObject shape = SceneObject("S" + std::to_string(k)).active(false);
        for (size_t j = 0; j < shapes[k].size(); ++j) {
            const Piece& p = shapes[k][j];
            shape.child(SceneObject("p" + std::to_string(j))
                            .tag(p.outline ? "toCut" : "inner")
                            .position({p.x, p.y, 0})
                            .scale({0.1f, 0.1f, 0.1f})
                            .with(SceneComponent("MeshRenderer", {{"mesh", "cube"}}))
                            .with(SceneComponent("BoxCollider", {{"isTrigger", true}})));
        }
        kids.child(shape);
    }
    SceneBuilder scene;
    scene.add(SceneObject("Main Camera")
                  .tag("MainCamera")
                  .position({0, 0, -6})
                  .with(SceneComponent("Camera")));
    scene.add(SceneObject("Sounds")
                  .with(SceneComponent("AudioSource", {{"playOnAwake", false}}))
                  .with(oneShotSounds({"jump", "fire", "shatter", "win", "lose"})));
    scene.add(kids);
    scene.add(SceneObject("Win").active(false));
    scene.add(SceneObject("Lose").active(false));
    scene.add(SceneObject("Crack").active(false));
    scene.add(SceneObject("Clock").with(SceneComponent("TextMesh", {{"text", "00:30"}})));
    scene.add(loadingOverlay());
    scene.add(SceneObject("Tip")
                  .active(false)
                  .position({0, -3, 0})
                  .with(SceneComponent("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
                  .with(SceneComponent("SphereCollider", {{"radius", 0.05}, {"isTrigger", true}}))
                  .with(SceneComponent("collisionControl", {{"smg", "/Sounds"},
                                                            {"shapes", "/Shapes"},
                                                            {"levelComplete", "/Win"},
                                                            {"levvelFailed", "/Lose"},
                                                            {"needle", "/Tip/Needle"},
                                                            {"timershow", "/Clock"},
                                                            {"crack", "/Crack"}}))
                  .child(SceneObject("Needle").active(false)));
    return scene.text();
}

class CookieLevel {
public:
    explicit CookieLevel(const std::vector<Shape>& shapes = {rowShape()}, uint64_t seed = 1) {
        ls::Random::source().seed(seed);
        w.engine().context().addModule(&finger);
        w.fromJson(cookieLevelJson(shapes));
        w.step(1);
        tip = w.world().findPath("/Tip")->getComponent<collisionControl>();
    }
    ~CookieLevel() { w.engine().context().removeModule(&finger); }

    void play() {
        tip->TapTOplayButton();
        w.step(1);
    }
    // The finger goes where the tip lands at (x, y).
    void tipTo(float x, float y) {
        ls::Vec3 s = ls::Camera::main()->worldToScreenPoint({x, y - 1, 0});
        finger.at = {s.x, s.y};
        finger.down = true;
        w.step(1);
    }
    // Drags the tip in a straight line, a little at a time.
    void dragTip(ls::Vec2 from, ls::Vec2 to, float step = 0.04f) {
        int k = std::max(1, static_cast<int>(glm::length(to - from) / step));
        for (int i = 0; i <= k; ++i) {
            ls::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(k));
            tipTo(p.x, p.y);
        }
    }
    bool shown(const std::string& path) {
        auto* g = w.world().findPath(path);
        return g && g->activeInHierarchy();
    }
    int traced(const std::string& kind, const std::string& key, const std::string& value) {
        int k = 0;
        for (auto& r : w.traced(kind))
            k += r.value(key, nlohmann::json()) == value ? 1 : 0;
        return k;
    }

    ls::test::TestWorld w;
    Finger finger;
    collisionControl* tip = nullptr;
};

} // namespace game::dalgona_test

// CookieLevel: a small needle carving level built from JSON. The camera looks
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

inline std::string clip(const char* name) {
    return "\"" + ls::test::soundFile(name) + "\"";
}

inline std::string cookieLevelJson(const std::vector<Shape>& shapes) {
    std::string kids;
    for (size_t k = 0; k < shapes.size(); ++k) {
        std::string pieces;
        for (size_t j = 0; j < shapes[k].size(); ++j) {
            const Piece& p = shapes[k][j];
            pieces += std::string(j ? ", " : "") + R"({"name": "p)" + std::to_string(j) +
                      R"(", "tag": ")" + (p.outline ? "toCut" : "inner") + R"(", "position": [)" +
                      n(p.x) + ", " + n(p.y) + R"(, 0],
                "scale": [0.1, 0.1, 0.1], "components": [{"type": "MeshRenderer", "mesh": "cube"},
                {"type": "BoxCollider", "isTrigger": true}]})";
        }
        kids += std::string(k ? ", " : "") + R"({"name": "S)" + std::to_string(k) +
                R"(", "active": false, "children": [)" + pieces + "]}";
    }
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -6],
         "components": [{"type": "Camera"}]},
        {"name": "Sounds", "components": [{"type": "AudioSource", "playOnAwake": false},
            {"type": "SoundManagerGlass", "jump": )" +
           clip("jump") + R"(, "fire": )" + clip("fire") + R"(, "shatter": )" + clip("shatter") +
           R"(, "win": )" + clip("win") + R"(, "lose": )" + clip("lose") + R"(}]},
        {"name": "Shapes", "children": [)" +
           kids + R"(]},
        {"name": "Win", "active": false}, {"name": "Lose", "active": false},
        {"name": "Crack", "active": false},
        {"name": "Clock", "components": [{"type": "TextMesh", "text": "00:30"}]},
        {"name": "loading", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}],
         "children": [{"name": "Spinner", "active": false}]},
        {"name": "Tip", "active": false, "position": [0, -3, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.05, "isTrigger": true},
            {"type": "collisionControl", "smg": "/Sounds", "shapes": "/Shapes",
             "levelComplete": "/Win", "levvelFailed": "/Lose", "needle": "/Tip/Needle",
             "timershow": "/Clock", "crack": "/Crack"}],
         "children": [{"name": "Needle", "active": false}]}]})";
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

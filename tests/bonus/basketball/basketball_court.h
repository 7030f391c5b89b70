// BasketballCourt: a small basketball level built in code. The camera at the
// origin looks down +Z at the ball's spot 3 units ahead; the hoop's trigger
// waits 20 units out. Without gravity a thrown ball flies straight along the
// force, so a test chooses where it goes by the throw force alone. Tests
// flick through the input state, as a player does.
#pragma once

#include <string>

#include "bonus/Basketball.h"
#include "bonus/Hoop.h"
#include "bonus/Shooting.h"
#include "support/ball_game_fixture.h"

namespace game::basketball_test {

struct CourtSetup {
    int forceZ = 500; // 10 units/s forward for a 1 kg ball: into the hoop
    int forceX = 0;
    bool gravity = false;
};

inline std::string courtJson(const CourtSetup& s) {
    std::string icons, iconPaths;
    for (int i = 0; i < 5; ++i) {
        icons += R"(, {"name": "I)" + std::to_string(i) + R"("})";
        iconPaths += std::string(i ? ", " : "") + "\"/Canvas/I" + std::to_string(i) + "\"";
    }
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
            {"type": "Basketball", "ballSprite": [)" +
           iconPaths + R"(], "ball": "/Templates/Ball"}]},
        {"name": "Templates", "children": [
            {"name": "Ball", "active": false, "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": )" +
           (s.gravity ? "true" : "false") + R"(},
                {"type": "SphereCollider", "radius": 0.5},
                {"type": "Shooting", "forceX": )" +
           std::to_string(s.forceX) + R"(, "forceY": 0, "forceZ": )" + std::to_string(s.forceZ) +
           R"(}]},
            {"name": "Fx", "active": false}]},
        {"name": "spawnpoint", "position": [0, 0, 3]},
        {"name": "Hoop", "position": [0, 0, 20], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
            {"type": "Hoop", "effect": "/Templates/Fx", "levelComplete": "/Canvas/LevelComplete"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start menu"}, {"name": "Game over menu"},
            {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "time left", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hint"}]},
            {"name": "Best", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "LevelComplete", "active": false},
            {"name": "loading", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}],
             "children": [{"name": "Spinner", "active": false}]})" +
           icons + R"(]}]})";
}

struct BasketballCourt : ls::test::BallGameFixture {
    Basketball* game = nullptr;

    explicit BasketballCourt(const CourtSetup& s = {}, int storedBest = -1, bool asScene = false)
        : BallGameFixture(courtJson(s), asScene) {
        if (storedBest >= 0) ls::Prefs::setInt("Best(basketball)", storedBest);
        build(courtJson(s));
        game = w.world().find("Main Camera")->getComponent<Basketball>();
    }

    // Press on the ball's spot, drag `dx` pixels sideways and up off the
    // ball, release.
    void flick(float dx = 0) { drag({dx, 600}); }
    int balls() { return copiesOf("Ball"); }
    int iconsShown() {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += shown(("/Canvas/I" + std::to_string(i)).c_str()) ? 1 : 0;
        return n;
    }
    int bestWrites() {
        int n = 0;
        for (auto& p : w.traced("prefs"))
            if (p["key"] == "Best(basketball)" && p["op"] == "set") ++n;
        return n;
    }
};

} // namespace game::basketball_test

// PenaltySpot: a small soccer level built in code. The camera at the origin
// looks down +Z at the ball's spot 3 units ahead. Without gravity a ball flies
// straight, so tests send balls through the zones by velocity: a 30 zone at
// z = 10 with a 90 zone right behind it, a 10 zone and a 60 zone off to the
// sides, and a crate that is not a ball. Tests swipe through the input state.
#pragma once

#include <string>

#include "bonus/Soccer.h"
#include "bonus/SoccerBall.h"
#include "bonus/Target.h"
#include "platform/physics/rigidbody.h"
#include "support/ball_game_fixture.h"

namespace game::soccer_test {

struct SpotSetup {
    int Force = 50;
    float fadespeed = 2;
    int lifetime = 1;
};

inline std::string zone(const char* name, const char* value, float x, float z) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
               {"type": "Target", "addScore": ")" +
           value + R"(", "effect1": "/Templates/Fx90", "effect2": "/Templates/Fx60",
                "effect3": "/Templates/Fx30"}]})";
}

inline std::string spotJson(const SpotSetup& s) {
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
            {"type": "Soccer", "soccerBall": "/Templates/Ball",
             "resultLine": "/Canvas/Game over menu/Result"}]},
        {"name": "Templates", "children": [
            {"name": "Ball", "active": false, "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                {"type": "SphereCollider", "radius": 0.5},
                {"type": "MeshRenderer", "mesh": "sphere"},
                {"type": "SoccerBall", "Force": )" +
           std::to_string(s.Force) + R"(, "fadespeed": )" + std::to_string(s.fadespeed) +
           R"(, "lifetime": )" + std::to_string(s.lifetime) + R"(}]},
            {"name": "Fx90", "active": false}, {"name": "Fx60", "active": false},
            {"name": "Fx30", "active": false}]},
        {"name": "spawnpoint", "position": [0, 0, 3]},
        )" +
           zone("Zone30", "thirtyPoints", 0, 10) + ", " + zone("Zone90", "ninetyPoints", 0, 11.2f) +
           ", " + zone("Zone10", "tenPoints", 6, 10) + ", " +
           zone("Zone60", "sixtyPoints", -6, 10) + R"(,
        {"name": "Crate", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start menu"}, {"name": "Game over menu", "children": [
                {"name": "Result", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
            {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "time left", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Best", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
}

struct PenaltySpot : ls::test::BallGameFixture {
    Soccer* game = nullptr;

    explicit PenaltySpot(const SpotSetup& s = {}, int storedBest = -1, bool asScene = false)
        : BallGameFixture(spotJson(s), asScene) {
        if (storedBest >= 0) ls::Prefs::setInt("Best(soccer)", storedBest);
        build(spotJson(s));
        game = w.world().find("Main Camera")->getComponent<Soccer>();
    }

    std::vector<SoccerBall*> balls() { return w.world().findObjectsOfType<SoccerBall>(); }
    // A new ball sent from `from` at `velocity` (units/s).
    SoccerBall* send(ls::Vec3 from, ls::Vec3 velocity) {
        ls::GameObject* t = w.world().findPath("/Templates/Ball");
        ls::GameObject* b = ls::instantiate(*t, from, ls::Quat(1, 0, 0, 0));
        b->setActive(true);
        auto* body = b->getComponent<ls::Rigidbody>();
        body->setKinematic(false);
        body->setVelocity(velocity);
        return b->getComponent<SoccerBall>();
    }
};

} // namespace game::soccer_test

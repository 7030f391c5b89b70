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
#include "support/scene_builder.h"

namespace game::soccer_test {

// What a test may vary about the ball; spotJson writes it into the ball template. The tests use
// designated initializers, which must follow this order of fields.
struct SpotSetup {
    int Force = 50;
    float fadespeed = 2;
    int lifetime = 1;
};

// Every zone names all three effects, even the 10 zone, so the choice of an effect, or of none,
// has to come from the zone's value.
inline ls::test::SceneObject zone(const char* name, const char* value, float x, float z) {
    using namespace ls::test;
    return SceneObject(name)
        .position({x, 0, z})
        .with(SceneComponent("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 1}}}))
        .with(SceneComponent("Target", {{"addScore", value},
                                        {"effect1", "/Templates/Fx90"},
                                        {"effect2", "/Templates/Fx60"},
                                        {"effect3", "/Templates/Fx30"}}));
}

inline std::string spotJson(const SpotSetup& s) {
    using namespace ls::test;
    const SceneComponent text("Text"), rect("RectTransform");
    SceneBuilder scene;
    scene.add(
        SceneObject("Main Camera")
            .tag("MainCamera")
            .with(SceneComponent("Camera"))
            .with(SceneComponent("Soccer", {{"soccerBall", "/Templates/Ball"},
                                            {"resultLine", "/Canvas/Game over menu/Result"}})));
    // The templates are inactive, so the Ball here is not counted by balls(), which tests expect
    // to be empty before play. Being kinematic, a copy rests on the spot until something releases
    // it.
    scene.add(SceneObject("Templates")
                  .child(SceneObject("Ball")
                             .active(false)
                             .with(SceneComponent("Rigidbody",
                                                  {{"isKinematic", true}, {"useGravity", false}}))
                             .with(SceneComponent("SphereCollider", {{"radius", 0.5}}))
                             .with(SceneComponent("MeshRenderer", {{"mesh", "sphere"}}))
                             .with(SceneComponent("SoccerBall", {{"Force", s.Force},
                                                                 {"fadespeed", s.fadespeed},
                                                                 {"lifetime", s.lifetime}})))
                  .child(SceneObject("Fx90").active(false))
                  .child(SceneObject("Fx60").active(false))
                  .child(SceneObject("Fx30").active(false)));
    // KickSpeedFollowsTheSwipe passes the same depth of 3 to screenToWorldPoint, so the two have
    // to change together.
    scene.add(SceneObject("spawnpoint").position({0, 0, 3}));
    scene.add(zone("Zone30", "thirtyPoints", 0, 10));
    // Both boxes are 1 deep and their centres 1.2 apart, which leaves a gap of 0.2. A ball of
    // radius 0.5 therefore reaches this zone before it has left the first.
    scene.add(zone("Zone90", "ninetyPoints", 0, 11.2f));
    scene.add(zone("Zone10", "tenPoints", 6, 10));
    scene.add(zone("Zone60", "sixtyPoints", -6, 10));
    // It has a body and a collider like a ball but no SoccerBall. Without gravity it waits above
    // the zones until a test moves it.
    scene.add(SceneObject("Crate")
                  .position({0, 5, 0})
                  .with(SceneComponent("Rigidbody", {{"useGravity", false}}))
                  .with(SceneComponent("BoxCollider")));
    // Names and nesting are part of the contract: the Soccer component above finds its result line
    // by the path through Canvas and Game over menu, and tests look up the menus by path too.
    scene.add(
        SceneObject("Canvas")
            .with(SceneComponent("Canvas"))
            .child(SceneObject("Start menu"))
            .child(SceneObject("Game over menu").child(SceneObject("Result").with(rect).with(text)))
            .child(SceneObject("Score").with(rect).with(text))
            .child(SceneObject("time left").with(rect).with(text))
            .child(SceneObject("Best").with(rect).with(text)));
    return scene.text();
}

struct PenaltySpot : ls::test::BallGameFixture {
    Soccer* game = nullptr;

    explicit PenaltySpot(const SpotSetup& s = {}, int storedBest = -1, bool asScene = false)
        : BallGameFixture(spotJson(s), asScene) {
        // The best is stored before build() makes the scene, so the game can show it from the
        // start. A negative value stores nothing, which keeps "no best yet" apart from a best of
        // 0.
        if (storedBest >= 0) ls::Prefs::setInt("Best(soccer)", storedBest);
        build(spotJson(s));
        game = w.world().find("Main Camera")->getComponent<Soccer>();
    }

    std::vector<SoccerBall*> balls() { return w.world().findObjectsOfType<SoccerBall>(); }
    // A new ball sent from `from` at `velocity` (units/s).
    SoccerBall* send(ls::Vec3 from, ls::Vec3 velocity) {
        // The copy takes over the template's inactive and kinematic state, so both are undone
        // before it can fly. No swipe is involved, so Force plays no part: at 12 units/s from z =
        // 7 a ball is at z = 19 after a second, past both zones in the middle.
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

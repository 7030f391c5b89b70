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
#include "support/scene_builder.h"

namespace game::basketball_test {

struct CourtSetup {
    int forceZ = 500; // 10 units/s forward for a 1 kg ball: into the hoop
    int forceX = 0;
    bool gravity = false;
};

inline std::string courtJson(const CourtSetup& s) {
    using namespace ls::test;
    SceneJson iconPaths = SceneJson::array();
    for (int i = 0; i < 5; ++i)
        iconPaths.push_back("/Canvas/I" + std::to_string(i));
    SceneObject canvas = SceneObject("Canvas")
                             .with(SceneComponent("Canvas"))
                             .child(SceneObject("Start menu"))
                             .child(SceneObject("Game over menu"))
                             .child(SceneObject("Score")
                                        .with(SceneComponent("RectTransform"))
                                        .with(SceneComponent("Text")))
                             .child(SceneObject("time left")
                                        .with(SceneComponent("RectTransform"))
                                        .with(SceneComponent("Text", {{"text", "hint"}})))
                             .child(SceneObject("Best")
                                        .with(SceneComponent("RectTransform"))
                                        .with(SceneComponent("Text")))
                             .child(SceneObject("LevelComplete").active(false))
                             .child(loadingOverlay());
    for (int i = 0; i < 5; ++i)
        canvas.child(SceneObject("I" + std::to_string(i)));
    SceneBuilder scene;
    scene.add(SceneObject("Main Camera")
                  .tag("MainCamera")
                  .with(SceneComponent("Camera"))
                  .with(SceneComponent("Basketball",
                                       {{"ballSprite", iconPaths}, {"ball", "/Templates/Ball"}})));
    scene.add(SceneObject("Templates")
                  .child(SceneObject("Ball")
                             .active(false)
                             .with(SceneComponent(
                                 "Rigidbody", {{"isKinematic", true}, {"useGravity", s.gravity}}))
                             .with(SceneComponent("SphereCollider", {{"radius", 0.5}}))
                             .with(SceneComponent(
                                 "Shooting",
                                 {{"forceX", s.forceX}, {"forceY", 0}, {"forceZ", s.forceZ}})))
                  .child(SceneObject("Fx").active(false)));
    scene.add(SceneObject("spawnpoint").position({0, 0, 3}));
    scene.add(SceneObject("Hoop")
                  .position({0, 0, 20})
                  .with(SceneComponent("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}}))
                  .with(SceneComponent("Hoop", {{"effect", "/Templates/Fx"},
                                                {"levelComplete", "/Canvas/LevelComplete"}})));
    scene.add(canvas);
    return scene.text();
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

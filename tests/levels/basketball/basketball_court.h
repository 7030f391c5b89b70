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
#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "support/input_feeder.h"
#include "support/temp_assets.h"
#include "support/test_world.h"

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

struct BasketballCourt {
    // With `asScene` the level is scene 0 of a scratch build list, so it has
    // a name to be reloaded by.
    std::unique_ptr<ls::test::TempAssets> assets;
    ls::test::TestWorld w;
    ls::test::InputFeeder feeder;
    Basketball* game = nullptr;

    explicit BasketballCourt(const CourtSetup& s = {}, int storedBest = -1, bool asScene = false)
        : assets(asScene ? std::make_unique<ls::test::TempAssets>(std::vector<std::string>{
                               "{\"name\": \"court\", " + courtJson(s).substr(1)})
                         : nullptr),
          w([this](ls::EngineOptions& o) {
              if (assets) o.assetRoot = assets->root;
          }) {
        w.engine().context().addModule(&feeder);
        if (storedBest >= 0) ls::Prefs::setInt("Best(basketball)", storedBest);
        if (assets)
            ls::sceneManager().loadNow(ls::sceneManager().buildList()[0]);
        else
            w.fromJson(courtJson(s));
        w.step(1);
        game = w.world().find("Main Camera")->getComponent<Basketball>();
    }
    ~BasketballCourt() { w.engine().context().removeModule(&feeder); }

    void frameWith(std::function<void(ls::InputState&)> change) {
        feeder.next = std::move(change);
        w.step(1);
    }
    ls::Vec2 spotOnScreen() { return ls::Vec2(ls::Camera::main()->worldToScreenPoint({0, 0, 3})); }
    // Press on the ball's spot, drag `dx` pixels sideways and up off the
    // ball, release.
    void flick(float dx = 0) {
        ls::Vec2 on = spotOnScreen(), off = on + ls::Vec2(dx, 600);
        frameWith([on](ls::InputState& in) { in.press(on); });
        frameWith([off](ls::InputState& in) { in.move(off); });
        frameWith([off](ls::InputState& in) { in.release(off); });
    }
    void tap() {
        ls::Vec2 on = spotOnScreen();
        frameWith([on](ls::InputState& in) { in.press(on); });
        frameWith([on](ls::InputState& in) { in.release(on); });
    }
    int balls() {
        int n = 0;
        for (auto* g : w.world().objects())
            if (g && g->name() == "Ball" && g->activeInHierarchy()) ++n;
        return n;
    }
    bool shown(const char* path) {
        ls::GameObject* g = w.world().findPath(path);
        return g && g->activeInHierarchy();
    }
    std::string text(const char* name) {
        return w.world().findIncludingInactive(name)->getComponent<ls::Text>()->text;
    }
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

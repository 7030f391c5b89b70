// FinalArena: a short final-game course built in code: the sound
// registry, a HUD with its start, win and lose panels and effect, the
// contestant with its bar at child path 2/0/0, food items laid on its path,
// the finish trigger, and the opponent with its bar at child path 1/0/0.
// Tests press, drag and release through the input state at the start of
// a frame, as a finger would.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/UiManager.h"
#include "levels/final/endcamfollow.h"
#include "levels/final/endplayerctr.h"
#include "levels/final/enemfight.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::final_test {

struct ArenaSetup {
    float ownFill = 0.5f, bossFill = 1;
    float finishZ = 30, bossZ = 34; // the finish spans x -7…7
    float startX = 0;
    std::vector<std::pair<float, float>> foods{};        // (x, z) of each item
    std::vector<ls::test::SceneObject> scatteredFoods{}; // extra objects
};

// The strength bar: Bar/Back/Fill.
inline ls::test::SceneObject bar(float fill) {
    using namespace ls::test;
    return SceneObject("Bar").child(SceneObject("Back").child(
        SceneObject("Fill")
            .with(SceneComponent("RectTransform"))
            .with(SceneComponent("Image", {{"imageType", "filled"}, {"fillAmount", fill}}))));
}

inline std::string arenaJson(const ArenaSetup& s) {
    using namespace ls::test;
    const SceneComponent humanoid("Animator", {{"controller", "humanoid"}});
    SceneBuilder scene;
    scene.add(soundRegistry({"win", "lose"}));
    scene.add(SceneObject("GameManager").with(SceneComponent("gamemanager")));
    scene.add(SceneObject("Canvas")
                  .with(SceneComponent("Canvas"))
                  .with(SceneComponent("UiManager", {{"startpanel", "/Canvas/StartPanel"},
                                                     {"losepanel", "/Canvas/LosePanel"},
                                                     {"winpanel", "/Canvas/WinPanel"},
                                                     {"wineffet", "/WinEffect"},
                                                     {"_gamemanager", "/GameManager"}}))
                  .child(SceneObject("StartPanel"))
                  .child(SceneObject("LosePanel").active(false))
                  .child(SceneObject("WinPanel").active(false)));
    scene.add(SceneObject("WinEffect").active(false));
    scene.add(SceneObject("FightPanel").active(false));
    scene.add(SceneObject("Main Camera")
                  .tag("MainCamera")
                  .position({0, 4, -6})
                  .with(SceneComponent("Camera"))
                  .with(SceneComponent("endcamfollow", {{"speed", 5}})));
    scene.add(SceneObject("CamPos").position({4, 2, s.bossZ - 4}));
    scene.add(SceneObject("Look").position({0, 1, s.bossZ - 0.6f}));
    scene.add(SceneObject("Finish")
                  .tag("win")
                  .position({0, 0, s.finishZ})
                  .with(SceneComponent(
                      "BoxCollider",
                      {{"isTrigger", true}, {"size", {14, 3, 0.6}}, {"center", {0, 1.5, 0}}})));
    scene.add(SceneObject("Boss")
                  .position({0, 0, s.bossZ})
                  .rotation({0, 180, 0})
                  .with(SceneComponent("enemfight"))
                  .child(SceneObject("Model").with(humanoid))
                  .child(bar(s.bossFill)));
    scene.add(
        SceneObject("Contestant")
            .position({s.startX, 0, 0})
            .with(SceneComponent("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
            .with(SceneComponent("BoxCollider", {{"center", {0, 1, 0}}, {"size", {0.8, 2, 0.6}}}))
            .with(SceneComponent("endplayerctr", {{"speed", 7},
                                                  {"speedForward", 8},
                                                  {"powerbar", "./Bar/Back/Fill"},
                                                  {"boss", "/Boss"},
                                                  {"campos", "/CamPos"},
                                                  {"look", "/Look"},
                                                  {"fightpanel", "/FightPanel"},
                                                  {"num", "./Number"}}))
            .child(SceneObject("Model").with(humanoid))
            .child(SceneObject("Number").with(SceneComponent("TextMesh")))
            .child(bar(s.ownFill)));
    for (size_t k = 0; k < s.foods.size(); ++k)
        scene.add(SceneObject("Food" + std::to_string(k))
                      .tag("food")
                      .position({s.foods[k].first, 0.5f, s.foods[k].second})
                      .with(SceneComponent("Rigidbody", {{"useGravity", false}}))
                      .with(SceneComponent("SphereCollider", {{"radius", 0.4}})));
    for (const auto& o : s.scatteredFoods)
        scene.add(o);
    return scene.text();
}

// Applies queued input changes, one a frame, at the start of the frame.
struct FingerFeed : ls::Module {
    std::vector<std::function<void(ls::InputState&)>> queue;
    void run(ls::FramePhase phase) override {
        if (phase != ls::FramePhase::Input || queue.empty()) return;
        queue.front()(ls::Input::state());
        queue.erase(queue.begin());
    }
};

// Frame times: from an empty accumulator 1/120 s runs no physics step.
inline constexpr float kNoStepFrame = 1.0f / 120.0f;

struct FinalArena {
    FingerFeed feed; // outlives the world that runs it
    ls::test::TestWorld w;
    endplayerctr* pc = nullptr;
    enemfight* boss = nullptr;
    UiManager* ui = nullptr;

    explicit FinalArena(const ArenaSetup& s = {}) {
        w.engine().context().addModule(&feed);
        w.fromJson(arenaJson(s));
        ls::Prefs::setString("cNumber", "218");
        pc = w.world().find("Contestant")->getComponent<endplayerctr>();
        boss = w.world().find("Boss")->getComponent<enemfight>();
        ui = w.world().find("Canvas")->getComponent<UiManager>();
        w.step(1);
    }
    ~FinalArena() { w.engine().context().removeModule(&feed); }

    // One frame of `dt` seconds (the fixture's 1/60 s by default) whose input
    // `change` alters first.
    void frame(std::function<void(ls::InputState&)> change = {}, float dt = 0) {
        if (change) feed.queue.push_back(std::move(change));
        w.engine().frame(dt > 0 ? dt : w.dt());
    }
    void press(ls::Vec2 at, float dt = 0) {
        frame([at](ls::InputState& in) { in.press(at); }, dt);
    }
    void drag(float dx, int frames) {
        for (int i = 0; i < frames; ++i)
            frame([dx](ls::InputState& in) { in.move(in.pointerPosition + ls::Vec2(dx, 0)); });
    }
    void release() {
        frame([](ls::InputState& in) { in.release(in.pointerPosition); });
    }
    // Starts the run with a tap.
    void start() {
        press({270, 300});
        release();
    }
    // Runs until the first result (or `seconds` pass); the game time then.
    double untilResult(float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds / w.dt()); ++i) {
            if (pc->win || pc->die) return ls::Time::time();
            frame();
        }
        return -1;
    }
    uint64_t steps() { return w.engine().context().time.physicsSteps; }
    // Short frames until one runs a step: the step accumulator then holds
    // less than kNoStepFrame, so the next kNoStepFrame frame runs none.
    void syncSteps() {
        uint64_t before = steps();
        while (steps() == before)
            frame({}, kNoStepFrame);
    }
    float x() const { return pc->transform().position().x; }
    bool shown(const char* path) {
        auto* g = w.world().findPath(path);
        return g && g->activeInHierarchy();
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (auto& r : w.traced("sound"))
            if (r["name"] == name && r["op"] == "play") ++n;
        return n;
    }
};

} // namespace game::final_test

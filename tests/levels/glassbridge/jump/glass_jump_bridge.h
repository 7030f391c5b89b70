// GlassJumpBridge: the jump variant's bridge built in code: ten pairs of
// panels along +z, a finish target with its landing point, the contestant
// with the controller, the follow camera with its two poses, the in-game,
// start and result panels with the countdown and the start button, and a
// hint button. Tests tap panels through the input state, as a player would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/glassbridge/Level_4_Controller.h"
#include "levels/glassbridge/Level_4_Glass.h"
#include "levels/glassbridge/Level_4_Timer.h"
#include "levels/glassbridge/Level_4_Ui.h"
#include "levels/glassbridge/Level_4_cam.h"
#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/service_hub.h"
#include "platform/services/settings.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::glassjump_test {

// The defaults describe a complete, playable bridge, and a test changes only the field it is
// about. Tests set fields by designated initializers, which must follow the order of declaration,
// so moving a field can break a caller that sets several.
struct BridgeSetup {
    float tm = 0.2f;         // seconds each holding panel is lit
    float totalTime = 60;    // the countdown's start
    float duration = 0.5f;   // seconds per jump
    bool debugKeys = false;  // the settings switch of the development keys
    int panels = 20;         // entries of list_glasses
    int materials = 3;       // entries of mats
    bool finishChild = true; // the finish target has its landing point
    bool camera = true;      // the controller's `cam` is set
    bool follower = true;    // the camera carries a Level_4_cam
};

// A full-screen panel of the HUD, hidden at the start.
inline ls::test::SceneObject screenPanel(const std::string& name) {
    using namespace ls::test;
    return SceneObject(name).active(false).with(SceneComponent(
        "RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}));
}

// Returns the whole scene as JSON text. Objects refer to each other by path, such as
// /Bridge/Pair3/Left, so renaming one here means changing each reference to it, including those in
// the tests.
inline std::string bridgeJson(const BridgeSetup& s) {
    using namespace ls::test;
    SceneObject bridge("Bridge");
    SceneJson list = SceneJson::array();
    for (int k = 0; k < 10; ++k) {
        // Pairs stand 3 apart from z 3 to z 30, with the finish beyond them at 35.
        SceneObject pair = SceneObject("Pair" + std::to_string(k))
                               .position({0, 0, 3.0f + 3.0f * static_cast<float>(k)});
        for (int side = 0; side < 2; ++side) {
            const char* name = side ? "Right" : "Left";
            pair.child(SceneObject(name)
                           .layer(8)
                           .position({side ? 1.1f : -1.1f, 0, 0})
                           .scale({1.8f, 0.05f, 2})
                           .with(SceneComponent("MeshRenderer",
                                                {{"mesh", "cube"}, {"material", "GlassJumpPlain"}}))
                           .with(SceneComponent("MeshCollider"))
                           .with(SceneComponent("Level_4_Glass",
                                                {{"pref_glass", "/Templates/Broken"},
                                                 {"pref_pos_jump", "/Templates/Landing"}})));
            // Left goes before right for each pair, so the panel of a pair and side is entry 2 *
            // pair + side, the order that panel() relies on. A smaller count only shortens the
            // list: with 19, the right panel of pair 9 is still built but not listed.
            if (2 * k + side < s.panels)
                list.push_back("/Bridge/Pair" + std::to_string(k) + "/" + name);
        }
        bridge.child(pair);
    }
    // A count above 20 adds a single repeated entry, so 21 and 30 both give a list of 21.
    if (s.panels > 20) list.push_back("/Bridge/Pair0/Left");
    const char* names[] = {"GlassJumpPlain", "GlassJumpSelectable", "GlassJumpLit"};
    SceneJson mats = SceneJson::array();
    // The count must stay between 0 and 3, as names has three entries.
    for (int m = 0; m < s.materials; ++m)
        mats.push_back(names[m]);

    SceneObject camera = SceneObject("Main Camera")
                             .position({0, 12, -8})
                             .rotation({45, 0, 0})
                             .with(SceneComponent("Camera"));
    // Leaving this out keeps the camera object itself, so the controller's references to it still
    // resolve and only the component is absent.
    if (s.follower)
        camera.with(SceneComponent(
            "Level_4_cam", {{"target", "/Contestant"}, {"speed_cam", 0.3}, {"ease", "OutQuad"}}));
    // Builds one shard of the broken panel with its own collider and body. The names A and B must
    // match the ./A and ./B entries in list_glass_parts.
    auto half = [](const char* name, float x) {
        return SceneObject(name)
            .position({x, 0, 0})
            .scale({0.45f, 1, 0.9f})
            .with(SceneComponent("BoxCollider"))
            .with(SceneComponent("Rigidbody", {{"mass", 0.5}}));
    };
    // Layer 9 sets the finish apart from the panels on layer 8, so that a tap can be told to be on
    // one or the other.
    SceneObject finish = SceneObject("Finish")
                             .layer(9)
                             .position({0, 0, 35})
                             .with(SceneComponent("BoxCollider", {{"size", {3, 1, 3}}}));
    if (s.finishChild) finish.child(SceneObject("Landing").position({0, 0.5f, 0}));
    // The two layer fields are bit masks: 256 is 1 << 8, the panels' layer, and 512 is 1 << 9, the
    // finish's. Changing a layer on an object means changing its mask here as well.
    SceneComponent controller("Level_4_Controller", {{"list_glasses", list},
                                                     {"glass_layer", 256},
                                                     {"finish_layer", 512},
                                                     {"mats", mats},
                                                     {"tm", s.tm}});
    // The same camera object is also given as my_cam below, so this switch leaves out the cam
    // field alone.
    if (s.camera) controller.set("cam", "/Main Camera");
    controller.set("game_run", true)
        .set("power_jump", 1)
        .set("duration", s.duration)
        .set("fall_power", 5)
        .set("finish_pos", "/Finish")
        .set("my_cam", "/Main Camera")
        .set("cam_pos_1", "/Behind")
        .set("cam_pos_finish", "/Closing")
        .set("ease", "InOutSine")
        .set("Level_4_start_panel", "/Canvas/StartPanel")
        .set("win_panel", "/Canvas/WinPanel")
        .set("InGame_Panel", "/Canvas/InGame")
        .set("lose_panel", "/Canvas/LosePanel")
        .set("confetti", "/Confetti");

    SceneBuilder scene;
    scene.add(camera);
    scene.add(SceneObject("Behind").position({0, 4, -6}).rotation({20, 0, 0}));
    scene.add(SceneObject("Closing").position({0, 3, 40}).rotation({15, 180, 0}));
    // Holds the objects that each panel names in pref_glass and pref_pos_jump. Both are inactive,
    // so the templates themselves take no part in play.
    scene.add(
        SceneObject("Templates")
            .child(SceneObject("Broken")
                       .active(false)
                       .with(SceneComponent("Level_4_GlassBreak",
                                            {{"list_glass_parts", {"./A", "./B"}}, {"speed", 1}}))
                       .child(half("A", -0.25f))
                       .child(half("B", 0.25f)))
            .child(SceneObject("Landing").active(false)));
    scene.add(bridge);
    scene.add(finish);
    scene.add(
        SceneObject("Confetti").with(SceneComponent("ParticleSystem", {{"playOnAwake", false}})));
    // The body starts kinematic so that the contestant does not drop before the game. A loss is
    // expected to release it, which is what makes the fall in the tests possible.
    scene.add(
        SceneObject("Contestant")
            .position({0, 0, -1})
            .with(SceneComponent("Rigidbody", {{"isKinematic", true}, {"freezeRotation", true}}))
            .with(
                SceneComponent("BoxCollider", {{"size", {0.6, 1.7, 0.4}}, {"center", {0, 0.9, 0}}}))
            .with(SceneComponent("Animator", {{"controller", "humanoid"}}))
            .with(controller));
    // Wraps one call in an array, as a button's onClick is a list of calls, each with a target
    // path, a component and a method name. The names are plain text, so a renamed method is not
    // caught when this compiles.
    auto onClick = [](const char* target, const char* component, const char* method) {
        return SceneJson::array(
            {{{"target", target}, {"component", component}, {"method", method}}});
    };
    // The user interface script and the timer both sit on the canvas and not on a panel, so they
    // stay active while the panels they show and hide are off. That is also why timer_script
    // points back at the canvas.
    scene.add(
        SceneObject("Canvas")
            .with(SceneComponent("Canvas"))
            .with(SceneComponent("Level_4_Ui", {{"panel_InGame", "/Canvas/InGame"},
                                                {"panel_start", "/Canvas/StartPanel"},
                                                {"timer_script", "/Canvas"}}))
            .with(SceneComponent("Level_4_Timer", {{"lose_panel", "/Canvas/LosePanel"},
                                                   {"InGame_panel", "/Canvas/InGame"},
                                                   {"text_timer", "/Canvas/InGame/Timer"},
                                                   {"total_time", s.totalTime},
                                                   {"max_time", 1}}))
            .child(
                screenPanel("InGame")
                    .child(SceneObject("Timer")
                               .with(SceneComponent("RectTransform"))
                               .with(SceneComponent("Text")))
                    .child(
                        SceneObject("Hint")
                            .with(SceneComponent("RectTransform", {{"anchorMin", {0, 0}},
                                                                   {"anchorMax", {0, 0}},
                                                                   {"anchoredPosition", {60, 60}}}))
                            .with(SceneComponent("Image"))
                            .with(SceneComponent(
                                "Button", {{"onClick", onClick("/Contestant", "Level_4_Controller",
                                                               "ShowHint")}}))))
            .child(
                screenPanel("StartPanel")
                    .child(SceneObject("Start")
                               .with(SceneComponent("RectTransform", {{"sizeDelta", {300, 100}}}))
                               .with(SceneComponent("Image"))
                               .with(SceneComponent(
                                   "Button",
                                   {{"onClick", onClick("/Canvas", "Level_4_Ui", "btn_start")}}))))
            .child(SceneObject("WinPanel").active(false))
            .child(SceneObject("LosePanel").active(false)));
    return scene.text();
}

// Changes the input at the start of a frame, as a real input source would.
struct GlassJumpFeed : ls::Module {
    // Holds changes for later frames, oldest first. One is taken per frame, so a press and a
    // release queued one after the other can never fall in the same frame.
    std::vector<std::function<void(ls::InputState&)>> queue;
    void run(ls::FramePhase phase) override {
        // The engine calls this for every phase, and acting only in the input phase keeps it to
        // one change a frame, made before later phases read the input.
        if (phase != ls::FramePhase::Input || queue.empty()) return;
        queue.front()(ls::Input::state());
        queue.erase(queue.begin());
    }
};

// Owns the test world and offers the steps of a player. The usual order is toStart, pressStart,
// then tap or cross, because taps before the start button are ignored. The pointers refer to
// objects inside w and are valid only as long as this bridge is.
struct GlassJumpBridge {
    ls::test::TestWorld w;
    GlassJumpFeed feed;
    Level_4_Controller* pc = nullptr;
    Level_4_Timer* timer = nullptr;
    Level_4_Ui* ui = nullptr;
    Level_4_cam* follow = nullptr;
    ls::Transform* cam = nullptr;
    BridgeSetup setup;

    // The seed decides which side of each pair holds, so the same seed gives the same bridge. The
    // setting and the input feed are in place before the scene loads, so both apply from its first
    // frame.
    explicit GlassJumpBridge(const BridgeSetup& s = {}, uint64_t seed = 1)
        : w([&](ls::EngineOptions& o) { o.seed = seed; }), setup(s) {
        ls::Services::settings().debugKeys = s.debugKeys;
        w.engine().context().addModule(&feed);
        w.fromJson(bridgeJson(s));
        pc = w.world().find("Contestant")->getComponent<Level_4_Controller>();
        ui = w.world().find("Canvas")->getComponent<Level_4_Ui>();
        timer = w.world().find("Canvas")->getComponent<Level_4_Timer>();
        follow = w.world().find("Main Camera")->getComponent<Level_4_cam>();
        cam = &w.world().find("Main Camera")->transform();
        // This first frame has already passed when a test begins, so a test that times the reveal
        // has to subtract it.
        w.step(1);
    }
    ~GlassJumpBridge() {
        // The settings are shared beyond this bridge, so the switch is put back to keep
        // development keys from staying on in the next test.
        ls::Services::settings().debugKeys = false;
        // The engine holds only a pointer to feed, and feed is destroyed before w because it is
        // declared after it. It has to be taken out while both still exist.
        w.engine().context().removeModule(&feed);
    }
    // One frame whose input is changed by `f` first.
    void frameWith(std::function<void(ls::InputState&)> f) {
        // The change is queued and the step that follows applies it, so the effect of f is already
        // visible when this returns.
        feed.queue.push_back(std::move(f));
        w.step(1);
    }
    void key(const std::string& name) {
        frameWith([name](ls::InputState& in) { in.keyPress(name); });
        frameWith([name](ls::InputState& in) { in.keyRelease(name); });
    }

    // Seconds from the scene start until the start panel shows.
    float revealSeconds() const { return 10 * setup.tm + 1 + 1; }
    double now() const { return ls::Time::time(); }
    // Looks at the object's own flag, not at its parents, and needs a path that exists. Inactive
    // objects are found too, which the checks for hidden panels depend on.
    bool shown(const char* path) { return w.world().findPath(path)->activeSelf(); }
    // Pair 3, side 1 is entry 7. The pair must be 0 to 9 and the side 0 for left or 1 for right,
    // with the full list of 20 panels.
    Level_4_Glass* panel(int pair, int side) {
        return pc->list_glasses[static_cast<size_t>(2 * pair + side)].get();
    }
    // Reads the left panel only and takes the right one as holding otherwise, which is correct as
    // long as exactly one of the two holds.
    int holdingSide(int pair) { return panel(pair, 0)->type == glass_type::true_glass ? 0 : 1; }
    std::string lookOf(int pair, int side) {
        return panel(pair, side)->getComponent<ls::MeshRenderer>()->drawnMaterial().name;
    }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    void toStart() {
        // Allows one second more than the reveal should take. Running out is not reported here, so
        // a test that needs the panel finds out through its own checks.
        stepUntil([&] { return shown("/Canvas/StartPanel"); }, revealSeconds() + 1);
    }
    void pressStart() {
        // Calls the handler directly instead of tapping the button, so it works wherever the
        // button lies on the screen. The step gives the game its first frame after the start.
        ui->btn_start();
        w.step(1);
    }
    // A press and release on the screen point of a world position.
    void tapAt(ls::Vec3 world) {
        // The screen point is worked out once, before either frame, so the release lands where the
        // press did even if the camera moves between them. The position has to be in view of the
        // main camera at that moment.
        ls::Vec3 s = ls::Camera::main()->worldToScreenPoint(world);
        ls::Vec2 at{s.x, s.y};
        frameWith([at](ls::InputState& in) { in.press(at); });
        frameWith([at](ls::InputState& in) { in.release(at); });
    }
    void tap(int pair, int side) { tapAt(panel(pair, side)->transform().position()); }
    // The position is looked up even while the finish is hidden, so tests can also tap where it
    // would be after a loss.
    void tapFinish() { tapAt(w.world().findPath("/Finish")->transform().position()); }
    // Lands on the holding panel of each pair from `from` up to `to` (excluded).
    void cross(int from, int to) {
        // The first pair must be the current one, since taps on others are ignored. Each jump is
        // waited out before the next tap, as a tap in mid-air has no effect. Equal bounds do
        // nothing, which the case with no pairs crossed uses.
        for (int k = from; k < to; ++k) {
            tap(k, holdingSide(k));
            stepUntil([&] { return !pc->inFlight(); }, 5);
        }
    }
    double tracedAt(const std::string& kind, const std::string& key, const nlohmann::json& value,
                    double from = 0) const {
        for (auto& r : w.traced(kind))
            if (r[key] == value && r["t"].get<double>() >= from - 1e-6) return r["t"].get<double>();
        return -1;
    }
    // Gives the number of matching records where tracedLog only tells whether there is one, so a
    // test can show that an event happened exactly once.
    int tracedCount(const std::string& kind, const std::string& key,
                    const nlohmann::json& value) const {
        int n = 0;
        for (auto& r : w.traced(kind))
            n += r[key] == value ? 1 : 0;
        return n;
    }
};

} // namespace game::glassjump_test

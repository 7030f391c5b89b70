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
#include "support/test_world.h"

namespace game::glassjump_test {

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

inline std::string glassNum(float v) {
    return std::to_string(v);
}

inline std::string bridgeJson(const BridgeSetup& s) {
    std::string pairs, list;
    for (int k = 0; k < 10; ++k) {
        std::string z = glassNum(3.0f + 3.0f * static_cast<float>(k));
        pairs += std::string(k ? ", " : "") + R"({"name": "Pair)" + std::to_string(k) +
                 R"(", "position": [0, 0, )" + z + R"(], "children": [)";
        for (int side = 0; side < 2; ++side) {
            const char* name = side ? "Right" : "Left";
            pairs += std::string(side ? ", " : "") + R"({"name": ")" + name +
                     R"(", "layer": 8, "position": [)" + (side ? "1.1" : "-1.1") +
                     R"(, 0, 0], "scale": [1.8, 0.05, 2], "components": [
                {"type": "MeshRenderer", "mesh": "cube", "material": "GlassJumpPlain"},
                {"type": "MeshCollider"},
                {"type": "Level_4_Glass", "pref_glass": "/Templates/Broken", "pref_pos_jump": "/Templates/Landing"}]})";
            int index = 2 * k + side;
            if (index < s.panels)
                list += std::string(list.empty() ? "" : ", ") + "\"/Bridge/Pair" +
                        std::to_string(k) + "/" + name + "\"";
        }
        pairs += "]}";
    }
    if (s.panels > 20) list += R"(, "/Bridge/Pair0/Left")";
    std::string mats;
    const char* names[] = {"GlassJumpPlain", "GlassJumpSelectable", "GlassJumpLit"};
    for (int m = 0; m < s.materials; ++m)
        mats += std::string(m ? ", " : "") + "\"" + names[m] + "\"";
    return R"({"objects": [
        {"name": "Main Camera", "position": [0, 12, -8], "rotation": [45, 0, 0], "components": [
            {"type": "Camera"})" +
           std::string(
               s.follower
                   ? R"(, {"type": "Level_4_cam", "target": "/Contestant", "speed_cam": 0.3, "ease": "OutQuad"})"
                   : "") +
           R"(]},
        {"name": "Behind", "position": [0, 4, -6], "rotation": [20, 0, 0]},
        {"name": "Closing", "position": [0, 3, 40], "rotation": [15, 180, 0]},
        {"name": "Templates", "children": [
            {"name": "Broken", "active": false, "components": [
                {"type": "Level_4_GlassBreak", "list_glass_parts": ["./A", "./B"], "speed": 1}],
             "children": [
                {"name": "A", "position": [-0.25, 0, 0], "scale": [0.45, 1, 0.9], "components": [
                    {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 0.5}]},
                {"name": "B", "position": [0.25, 0, 0], "scale": [0.45, 1, 0.9], "components": [
                    {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 0.5}]}]},
            {"name": "Landing", "active": false}]},
        {"name": "Bridge", "children": [)" +
           pairs + R"(]},
        {"name": "Finish", "layer": 9, "position": [0, 0, 35], "components": [
            {"type": "BoxCollider", "size": [3, 1, 3]}],
         "children": [)" +
           (s.finishChild ? R"({"name": "Landing", "position": [0, 0.5, 0]})" : "") + R"(]},
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
        {"name": "Contestant", "position": [0, 0, -1], "components": [
            {"type": "Rigidbody", "isKinematic": true, "freezeRotation": true},
            {"type": "BoxCollider", "size": [0.6, 1.7, 0.4], "center": [0, 0.9, 0]},
            {"type": "Animator", "controller": "humanoid"},
            {"type": "Level_4_Controller", "list_glasses": [)" +
           list + R"(], "glass_layer": 256, "finish_layer": 512, "mats": [)" + mats +
           R"(], "tm": )" + glassNum(s.tm) + R"(, )" +
           (s.camera ? R"("cam": "/Main Camera", )" : "") +
           R"("game_run": true, "power_jump": 1, "duration": )" + glassNum(s.duration) +
           R"(, "fall_power": 5, "finish_pos": "/Finish", "my_cam": "/Main Camera",
             "cam_pos_1": "/Behind", "cam_pos_finish": "/Closing", "ease": "InOutSine",
             "Level_4_start_panel": "/Canvas/StartPanel", "win_panel": "/Canvas/WinPanel",
             "InGame_Panel": "/Canvas/InGame", "lose_panel": "/Canvas/LosePanel", "confetti": "/Confetti"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "Level_4_Ui", "panel_InGame": "/Canvas/InGame", "panel_start": "/Canvas/StartPanel",
             "timer_script": "/Canvas"},
            {"type": "Level_4_Timer", "lose_panel": "/Canvas/LosePanel", "InGame_panel": "/Canvas/InGame",
             "text_timer": "/Canvas/InGame/Timer", "total_time": )" +
           glassNum(s.totalTime) + R"(, "max_time": 1}],
         "children": [
            {"name": "InGame", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
                {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Hint", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [60, 60]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "/Contestant", "component": "Level_4_Controller", "method": "ShowHint"}]}]}]},
            {"name": "StartPanel", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
                {"name": "Start", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "/Canvas", "component": "Level_4_Ui", "method": "btn_start"}]}]}]},
            {"name": "WinPanel", "active": false},
            {"name": "LosePanel", "active": false}]}]})";
}

// Changes the input at the start of a frame, as a real input source would.
struct GlassJumpFeed : ls::Module {
    std::vector<std::function<void(ls::InputState&)>> queue;
    void run(ls::FramePhase phase) override {
        if (phase != ls::FramePhase::Input || queue.empty()) return;
        queue.front()(ls::Input::state());
        queue.erase(queue.begin());
    }
};

struct GlassJumpBridge {
    ls::test::TestWorld w;
    GlassJumpFeed feed;
    Level_4_Controller* pc = nullptr;
    Level_4_Timer* timer = nullptr;
    Level_4_Ui* ui = nullptr;
    Level_4_cam* follow = nullptr;
    ls::Transform* cam = nullptr;
    BridgeSetup setup;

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
        w.step(1);
    }
    ~GlassJumpBridge() {
        ls::Services::settings().debugKeys = false;
        w.engine().context().removeModule(&feed);
    }
    // One frame whose input is changed by `f` first.
    void frameWith(std::function<void(ls::InputState&)> f) {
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
    bool shown(const char* path) { return w.world().findPath(path)->activeSelf(); }
    Level_4_Glass* panel(int pair, int side) {
        return pc->list_glasses[static_cast<size_t>(2 * pair + side)].get();
    }
    int holdingSide(int pair) { return panel(pair, 0)->type == glass_type::true_glass ? 0 : 1; }
    std::string lookOf(int pair, int side) {
        return panel(pair, side)->getComponent<ls::MeshRenderer>()->drawnMaterial().name;
    }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    void toStart() {
        stepUntil([&] { return shown("/Canvas/StartPanel"); }, revealSeconds() + 1);
    }
    void pressStart() {
        ui->btn_start();
        w.step(1);
    }
    // A press and release on the screen point of a world position.
    void tapAt(ls::Vec3 world) {
        ls::Vec3 s = ls::Camera::main()->worldToScreenPoint(world);
        ls::Vec2 at{s.x, s.y};
        frameWith([at](ls::InputState& in) { in.press(at); });
        frameWith([at](ls::InputState& in) { in.release(at); });
    }
    void tap(int pair, int side) { tapAt(panel(pair, side)->transform().position()); }
    void tapFinish() { tapAt(w.world().findPath("/Finish")->transform().position()); }
    // Lands on the holding panel of each pair from `from` up to `to` (excluded).
    void cross(int from, int to) {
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
    int tracedCount(const std::string& kind, const std::string& key,
                    const nlohmann::json& value) const {
        int n = 0;
        for (auto& r : w.traced(kind))
            n += r[key] == value ? 1 : 0;
        return n;
    }
};

} // namespace game::glassjump_test

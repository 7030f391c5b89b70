// BoxLevel: a small box carving level built from JSON: two boxes on the box
// layer seen from above, each with its shapes; a shape's needle runs in a
// straight line along +x through evenly spaced checkpoints. A finger module
// presses and lifts as a player would.
#pragma once

#include <string>
#include <vector>

#include "levels/dalgona/Level_5_Control_Dalgona.h"
#include "levels/dalgona/Level_5_boxControl.h"
#include "levels/dalgona/Level_5_cam.h"
#include "levels/dalgona/Level_5_controller.h"
#include "levels/dalgona/Level_5_timer.h"
#include "platform/core/camera.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace game::dalgona_test {

// Holds the pointer down at `at` while `down` is set; a change is one press
// or one release in the next frame's input phase.
class Finger final : public ls::Module {
public:
    // Tests set these two fields between steps, and run turns them into input in the next Input
    // phase. Changing `at` while `down` stays set drags the pointer.
    bool down = false;
    ls::Vec2 at{540, 960};
    void run(ls::FramePhase phase) override {
        if (phase != ls::FramePhase::Input) return;
        ls::InputState& in = ls::Input::state();
        // The release branch needs pointerHeld, so clearing `down` when nothing is held just moves
        // the pointer and sends no release.
        if (down)
            in.press(at);
        else if (in.pointerHeld)
            in.release(at);
        else
            in.move(at);
    }
};

// These numbers go into the JSON unchecked. With the defaults the needle travels 0.5 * 4 + 1 = 3
// units in 8 s at an even speed, so it passes a checkpoint about every 1.33 s.
struct BoxSetup {
    int shapes = 1;             // shapes per box
    int checkpoints = 4;        // per shape
    float spacing = 0.5f;       // world units between checkpoints
    float pathSeconds = 8;      // for the whole path
    float maxTime = 4;          // one press, seconds
    float totalTime = 60;       // countdown steps
    bool lidOnBoxLayer = false; // a lid collider on the box layer, without a box
};

// Six fixed decimals, so 0.5 becomes 0.500000 and 8 becomes 8.000000. Both are valid JSON numbers;
// digits beyond the sixth are rounded away.
inline std::string n(float v) {
    return std::to_string(v);
}

// Checkpoints and the end of the path carry boxX because they are world positions, while Tip is a
// child of the box and so starts at local x = 0. For a box at x = 4 with the defaults, the
// checkpoints are 4.5, 5, 5.5 and 6.
inline std::string shapeJson(const std::string& box, int k, const BoxSetup& s, float boxX) {
    // Each reference below is an absolute path built from this prefix, so `box` must be the name
    // of the root object and S<k> the name given to the shape, or the references find nothing.
    std::string path = "/" + box + "/S" + std::to_string(k);
    std::string points, parts, cuts, partRefs, cutRefs;
    for (int i = 0; i < s.checkpoints; ++i) {
        std::string c = (i ? ", " : "");
        // Entry i of the points, parts and cuts belongs to the same checkpoint, so the lists must
        // grow together. Cuts start inactive and parts active.
        points += c + "[" + n(boxX + s.spacing * (i + 1)) + ", 0.1, 0]";
        parts += c + R"({"name": "P)" + std::to_string(i) + R"("})";
        cuts += c + R"({"name": "C)" + std::to_string(i) + R"(", "active": false})";
        partRefs += c + "\"" + path + "/Parts/P" + std::to_string(i) + "\"";
        cutRefs += c + "\"" + path + "/Cuts/C" + std::to_string(i) + "\"";
    }
    // The path runs one unit past the last checkpoint, so that checkpoint is passed on the way and
    // is not the end point itself.
    float end = boxX + s.spacing * s.checkpoints + 1;
    return R"({"name": "S)" + std::to_string(k) + R"(", "active": false, "components": [
        {"type": "Level_5_Control_Dalgona", "dot_path": ")" +
           path + R"(/Tip", "anim": ")" + path + R"(/Tip/Needle",
         "list_dalgona_part_pos": [)" +
           points + R"(], "dalgona_center": ")" + path + R"(/Center",
         "dalgona_parts": [)" +
           partRefs + R"(], "dalgona_break_parts": [)" + cutRefs + R"(],
         "dalgona_center_break_parts": [")" +
           path + R"(/Shards/A", ")" + path + R"(/Shards/B"],
         "needle": ")" +
           path + R"(/Tip", "max_time": )" + n(s.maxTime) + R"(,
         "vibrate_max_times_success": 0.25, "vibrate_max_times_failure": 0.1}],
       "children": [
        {"name": "Center"},
        {"name": "Parts", "children": [)" +
           parts + R"(]},
        {"name": "Cuts", "children": [)" +
           cuts + R"(]},
        {"name": "Shards", "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]},
        {"name": "Tip", "position": [0, 0.1, 0], "components": [
            {"type": "TweenPath", "waypoints": [[)" +
           n(end) + R"(, 0.1, 0]], "duration": )" + n(s.pathSeconds) + R"(, "ease": "Linear"}],
         "children": [{"name": "Needle", "components": [{"type": "Animator", "controller": "needle"}]}]}]})";
}

// `name` is the bare object name, but `other` is a full path with its slash: "Box" goes with
// "/Box2".
inline std::string boxJson(const std::string& name, float x, const std::string& other,
                           const BoxSetup& s) {
    std::string shapes, refs;
    for (int k = 0; k < s.shapes; ++k) {
        // Shapes follow CamPos in the children array, so each one brings its own leading comma.
        // The references fill an array of their own and take commas just between entries. With no
        // shapes both stay empty and the JSON is still valid.
        shapes += ", " + shapeJson(name, k, s, x);
        refs += std::string(k ? ", " : "") + "\"/" + name + "/S" + std::to_string(k) + "\"";
    }
    // The lid collider spans y 0.4 to 0.6, above the box's own top at 0.3, and is wider than the
    // box, so a ray from above meets the lid first. Box2 gets the plain lid in either case.
    std::string lid = s.lidOnBoxLayer && name == "Box"
                          ? R"({"name": "Lid", "layer": 8, "position": [0, 0.5, 0],
                               "components": [{"type": "BoxCollider", "size": [2.2, 0.2, 2.2]}]})"
                          : R"({"name": "Lid", "position": [0, 0.5, 0]})";
    return R"({"name": ")" + name + R"(", "layer": 8, "position": [)" + n(x) +
           R"(, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2, 0.6, 2]},
        {"type": "Level_5_boxControl", "list_control_dalgona": [)" +
           refs + R"(], "cam_pos": "./CamPos", "cam": "/Main Camera", "box_cover": "./Lid",
         "cover_pos_to_move": "./LidAway", "other_boxes": [")" +
           other + R"("], "txt_choose_case": "/Choose", "ease": "Linear", "panel_timer": "/Panel"}],
       "children": [)" +
           lid + R"(, {"name": "LidAway", "position": [0, 0, 3]},
        {"name": "CamPos", "position": [0, 3, -2]})" +
           shapes + "]}";
}

// box_layer is a bit mask: 256 is 1 << 8, which matches the "layer": 8 that boxJson gives the
// boxes. Change one and the other must follow.
inline std::string boxLevelJson(const BoxSetup& s) {
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [2, 8, -8], "rotation": [45, 0, 0],
         "components": [{"type": "Camera"},
            {"type": "Level_5_cam", "win_cam_pos": "/WinPos", "lose_cam_pos": "/LosePos"}]},
        {"name": "WinPos", "position": [-4, 2, 0], "rotation": [10, 90, 0]},
        {"name": "LosePos", "position": [6, 2, 0], "rotation": [10, -90, 0]},
        {"name": "Player", "tag": "Player", "components": [{"type": "Animator", "controller": "humanoid"}]},
        {"name": "Guard", "tag": "enemy", "components": [{"type": "Animator", "controller": "humanoid"}]},
        {"name": "Controller", "components": [{"type": "Level_5_controller", "active": true,
            "cam": "/Main Camera", "box_layer": 256, "win_panel": "/Win", "lose_panel": "/Lose"}]},
        {"name": "Win", "active": false}, {"name": "Lose", "active": false}, {"name": "Choose"},
        {"name": "Panel", "active": false, "components": [{"type": "Level_5_timer",
            "lose_panel": "/Lose", "InGame_panel": "/Panel/Pill", "text_timer": "/Panel/Pill",
            "total_time": )" +
           n(s.totalTime) +
           R"(, "max_time": 1, "guide": "/Panel/Guide", "btn_start": "/Panel/Start"}],
         "children": [{"name": "Pill", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Guide"}, {"name": "Start"}]},
        )" +
           boxJson("Box", 0, "/Box2", s) + ", " + boxJson("Box2", 4, "/Box", s) + "]}";
}

// Frames a float clock of 1/60 s steps takes to reach `limit`.
inline int framesToReach(float limit) {
    // Adds the step up in float instead of computing limit * 60, so rounding falls on the same
    // frame as in a clock that adds the same steps. A limit of 0.04 gives 3 frames (0.017, 0.033,
    // 0.05); zero or less gives 0.
    float t = 0, dt = 1.0f / 60.0f;
    int k = 0;
    while (t < limit) {
        t += dt;
        ++k;
    }
    return k;
}

// Owns the world and the finger that plays in it. A test usually calls openAndStart once, then
// alternates hold and lift and reads the results through shown, logs and the component pointers.
class BoxLevel {
public:
    explicit BoxLevel(const BoxSetup& s = {}, uint64_t seed = 1) : setup(s) {
        // The random source is shared by the whole process, so it is seeded before the level loads
        // and runs; otherwise draws would depend on the tests that ran earlier.
        ls::Random::source().seed(seed);
        w.engine().context().addModule(&finger);
        w.fromJson(boxLevelJson(s));
        w.step(1);
        controller = w.world().findObjectOfType<Level_5_controller>();
        // Panel starts inactive, so the lookup has to include inactive objects to find its timer.
        timer = w.world().findObjectOfType<Level_5_timer>(true);
        cam = w.world().findObjectOfType<Level_5_cam>();
    }
    // The context was given the address of `finger`, which is destroyed before `w` because it is
    // declared later. Taking the module out here keeps the context from holding a dead pointer.
    ~BoxLevel() { w.engine().context().removeModule(&finger); }

    ls::GameObject* obj(const std::string& path) { return w.world().findPath(path); }
    bool shown(const std::string& path) {
        auto* g = obj(path);
        return g && g->activeInHierarchy();
    }
    // The path must exist, since obj is not checked here as it is in shown.
    ls::Vec2 screenOf(const std::string& path) {
        ls::Vec3 p = ls::Camera::main()->worldToScreenPoint(obj(path)->transform().position());
        return {p.x, p.y};
    }
    // Press and release need a frame each: setting and clearing `down` within one frame would
    // never reach the Input phase.
    void tap(ls::Vec2 at) {
        finger.at = at;
        finger.down = true;
        w.step(1);
        finger.down = false;
        w.step(1);
    }
    // Taps the box, waits out the opening and presses START.
    Level_5_Control_Dalgona* openAndStart(const std::string& box = "/Box") {
        tap(screenOf(box));
        w.simulate(1.7f);
        // START is called directly and not tapped, so the finger stays up and remains over the
        // box.
        timer->btn_start_game();
        w.step(1);
        return controller->control_dalgona_chosen.get();
    }
    // The finger stays down after this returns, so later steps go on holding until lift. It
    // presses at the last `at`, which after openAndStart is the box's screen position.
    void hold(int frames) {
        finger.down = true;
        w.step(frames);
    }
    // The release goes out in the first of these frames. With 0 frames it waits for the next step.
    void lift(int frames = 1) {
        finger.down = false;
        w.step(frames);
    }
    // Counts exact matches; a longer message that contains `msg` does not count.
    int logs(const std::string& msg) {
        int k = 0;
        for (auto& r : w.traced("log"))
            k += r["msg"] == msg ? 1 : 0;
        return k;
    }

    // A copy, because the default argument is a temporary that is gone once the constructor
    // returns.
    BoxSetup setup;
    ls::test::TestWorld w;
    Finger finger;
    // These three point at components in the world's objects and are not owned here.
    Level_5_controller* controller = nullptr;
    Level_5_timer* timer = nullptr;
    Level_5_cam* cam = nullptr;
};

} // namespace game::dalgona_test

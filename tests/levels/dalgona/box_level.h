// BoxLevel: a small box carving level built in code: two boxes on the box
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
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::dalgona_test {

// Holds the pointer down at `at` while `down` is set; a change is one press
// or one release in the next frame's input phase.
class Finger final : public ls::Module {
public:
    bool down = false;
    ls::Vec2 at{540, 960};
    // Acts in the input phase only, so a change of `down` between steps takes effect in the next
    // frame. pointerHeld tells a lift from idling: the frame after a hold releases, and later
    // frames with the finger up merely move the pointer.
    void run(ls::FramePhase phase) override {
        if (phase != ls::FramePhase::Input) return;
        ls::InputState& in = ls::Input::state();
        if (down)
            in.press(at);
        else if (in.pointerHeld)
            in.release(at);
        else
            in.move(at);
    }
};

struct BoxSetup {
    int shapes = 1;             // shapes per box
    int checkpoints = 4;        // per shape
    // With the defaults the needle covers 3 units in 8 seconds, 0.375 units a second. It meets the
    // first checkpoint, at 0.5, after about 1.33 seconds and the last, at 2.0, after about 5.33.
    // One press of 4 seconds takes it 1.5 units, as far as the third, so the whole row needs more
    // than one press.
    float spacing = 0.5f;       // world units between checkpoints
    float pathSeconds = 8;      // for the whole path
    float maxTime = 4;          // one press, seconds
    float totalTime = 60;       // countdown steps
    bool lidOnBoxLayer = false; // a lid collider on the box layer, without a box
};

// Builds one hidden shape with its checkpoints, whole parts, cut parts, shards and needle.
// References are absolute paths, so `box` and `k` must match the names under which boxObject adds
// the shape. `boxX` must be the box's own x: checkpoints and the path's end are given in world
// units, while the needle's tip sits at x 0 inside the box.
inline ls::test::SceneObject shapeObject(const std::string& box, int k, const BoxSetup& s,
                                         float boxX) {
    using namespace ls::test;
    std::string path = "/" + box + "/S" + std::to_string(k);
    SceneJson points = SceneJson::array(), partRefs = SceneJson::array(),
              cutRefs = SceneJson::array();
    SceneObject parts("Parts"), cuts("Cuts");
    // Index i ties three lists together: checkpoint i, part Pi and cut Ci, which starts hidden.
    // They must stay equally long and in the same order. For the box at x 4 with the default
    // spacing, checkpoint 0 lies at 4.5 and checkpoint 3 at 6.
    for (int i = 0; i < s.checkpoints; ++i) {
        std::string at = std::to_string(i);
        points.push_back({boxX + s.spacing * (i + 1), 0.1, 0});
        parts.child(SceneObject("P" + at));
        cuts.child(SceneObject("C" + at).active(false));
        partRefs.push_back(path + "/Parts/P" + at);
        cutRefs.push_back(path + "/Cuts/C" + at);
    }
    // The path ends one unit beyond the last checkpoint, so the needle runs through that one
    // instead of stopping on it. For the box at x 0 with 4 checkpoints 0.5 apart, the last is at 2
    // and the end at 3.
    float end = boxX + s.spacing * s.checkpoints + 1;
    return SceneObject("S" + std::to_string(k))
        .active(false)
        .with(SceneComponent("Level_5_Control_Dalgona", {{"dot_path", path + "/Tip"},
                                                         {"anim", path + "/Tip/Needle"},
                                                         {"list_dalgona_part_pos", points},
                                                         {"dalgona_center", path + "/Center"},
                                                         {"dalgona_parts", partRefs},
                                                         {"dalgona_break_parts", cutRefs},
                                                         {"dalgona_center_break_parts",
                                                          {path + "/Shards/A", path + "/Shards/B"}},
                                                         {"needle", path + "/Tip"},
                                                         {"max_time", s.maxTime},
                                                         {"vibrate_max_times_success", 0.25},
                                                         {"vibrate_max_times_failure", 0.1}}))
        .child(SceneObject("Center"))
        .child(parts)
        .child(cuts)
        .child(SceneObject("Shards")
                   .child(SceneObject("A").active(false))
                   .child(SceneObject("B").active(false)))
        .child(SceneObject("Tip")
                   .position({0, 0.1f, 0})
                   .with(SceneComponent("TweenPath", {{"waypoints", {{end, 0.1, 0}}},
                                                      {"duration", s.pathSeconds},
                                                      {"ease", "Linear"}}))
                   .child(SceneObject("Needle").with(
                       SceneComponent("Animator", {{"controller", "needle"}}))));
}

// Builds a box with its collider, lid, camera spot and shapes. Paths starting with "./" lie inside
// the box, those starting with "/" begin at the scene's root, so `name` must be unique there and
// `other` must be the full path of the second box.
inline ls::test::SceneObject boxObject(const std::string& name, float x, const std::string& other,
                                       const BoxSetup& s) {
    using namespace ls::test;
    SceneJson refs = SceneJson::array();
    for (int k = 0; k < s.shapes; ++k)
        refs.push_back("/" + name + "/S" + std::to_string(k));
    SceneObject lid = SceneObject("Lid");
    // Only the first box gets the lid collider. It spans heights 0.4 to 0.6, above the box's top
    // at 0.3, and is slightly wider, so a ray from the camera to the middle of the box meets the
    // lid first. That lid has no Level_5_boxControl of its own, only its parent has.
    if (s.lidOnBoxLayer && name == "Box")
        lid.layer(8)
            .position({0, 0.5f, 0})
            .with(SceneComponent("BoxCollider", {{"size", {2.2, 0.2, 2.2}}}));
    else
        lid.position({0, 0.5f, 0});
    SceneObject box =
        SceneObject(name)
            .layer(8)
            .position({x, 0, 0})
            .with(SceneComponent("BoxCollider", {{"size", {2, 0.6, 2}}}))
            .with(SceneComponent("Level_5_boxControl", {{"list_control_dalgona", refs},
                                                        {"cam_pos", "./CamPos"},
                                                        {"cam", "/Main Camera"},
                                                        {"box_cover", "./Lid"},
                                                        {"cover_pos_to_move", "./LidAway"},
                                                        {"other_boxes", {other}},
                                                        {"txt_choose_case", "/Choose"},
                                                        {"ease", "Linear"},
                                                        {"panel_timer", "/Panel"}}))
            .child(lid)
            .child(SceneObject("LidAway").position({0, 0, 3}))
            .child(SceneObject("CamPos").position({0, 3, -2}));
    // Adds as many shapes as `refs` lists, under the same names S0, S1 and so on; a different
    // count or name would leave references pointing at nothing.
    for (int k = 0; k < s.shapes; ++k)
        box.child(shapeObject(name, k, s, x));
    return box;
}

inline std::string boxLevelJson(const BoxSetup& s) {
    using namespace ls::test;
    const SceneComponent humanoid("Animator", {{"controller", "humanoid"}});
    SceneBuilder scene;
    // From height 8 and z -8, tilted 45 degrees down, the camera's centre line meets the ground at
    // x 2, z 0. That is halfway between the boxes at x 0 and x 4, so both are in view to be
    // tapped.
    scene.add(SceneObject("Main Camera")
                  .tag("MainCamera")
                  .position({2, 8, -8})
                  .rotation({45, 0, 0})
                  .with(SceneComponent("Camera"))
                  .with(SceneComponent(
                      "Level_5_cam", {{"win_cam_pos", "/WinPos"}, {"lose_cam_pos", "/LosePos"}})));
    scene.add(SceneObject("WinPos").position({-4, 2, 0}).rotation({10, 90, 0}));
    scene.add(SceneObject("LosePos").position({6, 2, 0}).rotation({10, -90, 0}));
    scene.add(SceneObject("Player").tag("Player").with(humanoid));
    scene.add(SceneObject("Guard").tag("enemy").with(humanoid));
    // The mask 256 is 1 << 8, which selects layer 8, the one boxObject puts its boxes on. Change
    // the two together.
    scene.add(SceneObject("Controller")
                  .with(SceneComponent("Level_5_controller", {{"active", true},
                                                              {"cam", "/Main Camera"},
                                                              {"box_layer", 256},
                                                              {"win_panel", "/Win"},
                                                              {"lose_panel", "/Lose"}})));
    scene.add(SceneObject("Win").active(false));
    scene.add(SceneObject("Lose").active(false));
    scene.add(SceneObject("Choose"));
    // The panel starts hidden and carries the timer, so a search for the timer has to include
    // inactive objects.
    scene.add(SceneObject("Panel")
                  .active(false)
                  .with(SceneComponent("Level_5_timer", {{"lose_panel", "/Lose"},
                                                         {"InGame_panel", "/Panel/Pill"},
                                                         {"text_timer", "/Panel/Pill"},
                                                         {"total_time", s.totalTime},
                                                         {"max_time", 1},
                                                         {"guide", "/Panel/Guide"},
                                                         {"btn_start", "/Panel/Start"}}))
                  .child(SceneObject("Pill")
                             .with(SceneComponent("RectTransform"))
                             .with(SceneComponent("Text")))
                  .child(SceneObject("Guide"))
                  .child(SceneObject("Start")));
    // Each box names the other as its other box, so both must be in the scene for the references
    // to resolve.
    scene.add(boxObject("Box", 0, "/Box2", s));
    scene.add(boxObject("Box2", 4, "/Box", s));
    return scene.text();
}

// Frames a float clock of 1/60 s steps takes to reach `limit`.
inline int framesToReach(float limit) {
    float t = 0, dt = 1.0f / 60.0f;
    int k = 0;
    while (t < limit) {
        t += dt;
        ++k;
    }
    return k;
}

class BoxLevel {
public:
    // Seeds the random source before the level loads, so draws made during loading and the first
    // frame repeat for the same `seed`. The first step comes before the lookups, and the finger is
    // already attached for it.
    explicit BoxLevel(const BoxSetup& s = {}, uint64_t seed = 1) : setup(s) {
        ls::Random::source().seed(seed);
        w.engine().context().addModule(&finger);
        w.fromJson(boxLevelJson(s));
        w.step(1);
        controller = w.world().findObjectOfType<Level_5_controller>();
        // True includes inactive objects, as the timer's panel is still hidden here.
        timer = w.world().findObjectOfType<Level_5_timer>(true);
        cam = w.world().findObjectOfType<Level_5_cam>();
    }
    // `finger` is declared after `w` and so is destroyed before it; without this the engine would
    // still hold a pointer to a dead module while it shuts down.
    ~BoxLevel() { w.engine().context().removeModule(&finger); }

    ls::GameObject* obj(const std::string& path) { return w.world().findPath(path); }
    // A path that matches no object counts as not shown, so a misspelt path also gives false.
    bool shown(const std::string& path) {
        auto* g = obj(path);
        return g && g->activeInHierarchy();
    }
    // The object must exist, and the camera must be where it will be when the tap lands, since the
    // point is worked out for the current view.
    ls::Vec2 screenOf(const std::string& path) {
        ls::Vec3 p = ls::Camera::main()->worldToScreenPoint(obj(path)->transform().position());
        return {p.x, p.y};
    }
    // Takes two frames, one for the press and one for the release. The finger stays at `at`
    // afterwards, so a later hold presses there again.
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
        // Called directly because the level's Start is a bare object without a button to tap. The
        // finger therefore still rests where the box was tapped.
        timer->btn_start_game();
        w.step(1);
        // The shape comes from the controller, so a test with several shapes per box need not know
        // which one was picked.
        return controller->control_dalgona_chosen.get();
    }
    // Leaves the finger down when it returns: hold(30) twice in a row is one press of 60 frames,
    // and only lift or tap ends it.
    void hold(int frames) {
        finger.down = true;
        w.step(frames);
    }
    // Needs at least one frame, since the release is sent in the next input phase; further frames
    // let time pass with the finger up.
    void lift(int frames = 1) {
        finger.down = false;
        w.step(frames);
    }
    // Counts the log records whose message equals `msg` exactly; a partial match does not count.
    int logs(const std::string& msg) {
        int k = 0;
        for (auto& r : w.traced("log"))
            k += r["msg"] == msg ? 1 : 0;
        return k;
    }

    BoxSetup setup;
    ls::test::TestWorld w;
    Finger finger;
    // These three point into the loaded scene and are not owned here. They are looked up once, so
    // loading another scene into `w` would leave them stale.
    Level_5_controller* controller = nullptr;
    Level_5_timer* timer = nullptr;
    Level_5_cam* cam = nullptr;
};

} // namespace game::dalgona_test

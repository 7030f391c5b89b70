// TugOfWarField: a small tug of war built in code. The rope assembly carries
// two teams standing in a line along z with a gap between them, a pit
// trigger at z = 0 in that gap, a knife, the panels and two confetti
// effects; optionally the gauge with its arrow, marker and places. Tests
// drive the gauge with taps through the input state, or set `can_pull`
// themselves when the gauge is left out.
#pragma once

#include <string>
#include <vector>

#include "levels/tugofwar/Level_3_Arrow.h"
#include "levels/tugofwar/Level_3_Character.h"
#include "levels/tugofwar/Level_3_Conroller.h"
#include "levels/tugofwar/Level_3_Start.h"
#include "platform/core/engine_context.h"
#include "platform/core/module.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_builder.h"
#include "support/test_world.h"

namespace game::tugofwar_test {

// The knobs for one field, read while the scene text is built and the frame time is set, so a test
// must fill them in before it constructs TugOfWarField. With the defaults the players stand at z =
// -1 to -10 and the enemies at z = 1 to 10.
struct FieldSetup {
    int players = 10, enemies = 10;
    float front = 1.0f;   // distance from the pit's centre to each team's first member
    float spacing = 1.0f; // between members
    // backSpeed is the players' pull, towards negative z, and forwardSpeed the enemies', towards
    // positive z. Equal defaults favour neither team.
    float backSpeed = 1, forwardSpeed = 1;
    // Signed like the sides the teams stand on. At 100 the limits lie ten times further out than
    // the last default member.
    float playerLimit = -100, enemyLimit = 100;
    // When false, `arrow` stays null and an empty inactive object takes the gauge's place.
    bool gauge = false;
    // Gauge tuning (canvas units).
    float arrowBack = 100, arrowForward = 3000, minArrow = -250, maxArrow = 250;
    // Less than half of the 100 units between the default places, so the arrow can be within 40 of
    // only one at a time: the first reaches up to 40, the next begins at 60.
    float window = 40;
    // Must hold at least one entry when the gauge is built, because the marker starts on the
    // first.
    std::vector<float> places{0, 100, 200};
    float markerSpeed = 100, markerTime = 1;
    double frameTime = 1.0 / 60; // seconds
};

// One contestant, with its feet at y = 0: the box is 2 high and centred at 1. The body is
// kinematic and without gravity, so it rides along with the rope as its child instead of falling.
// Boxes 0.2 deep at a spacing of 1 leave 0.8 clear between neighbours, so they reach the pit one
// after another.
inline ls::test::SceneObject member(bool player, int i, float z) {
    using namespace ls::test;
    // The name has to match what paths() writes, as the rope finds its teams by those paths.
    return SceneObject((player ? "P" : "E") + std::to_string(i))
        .tag(player ? "lvl3_pl" : "lvl3_enm")
        .position({0, 0, z})
        .with(SceneComponent("BoxCollider", {{"center", {0, 1, 0}}, {"size", {0.4, 2, 0.2}}}))
        .with(SceneComponent("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
        .with(SceneComponent("Animator", {{"controller", "tugofwar_contestant"}}))
        .with(SceneComponent("Level_3_Character"));
}

// For "P" and 2 this gives /Rope/P0 and /Rope/P1. Starting from an explicit array makes an empty
// team [] and not null.
inline ls::test::SceneJson paths(const char* prefix, int n) {
    ls::test::SceneJson out = ls::test::SceneJson::array();
    for (int i = 0; i < n; ++i)
        out.push_back("/Rope/" + std::string(prefix) + std::to_string(i));
    return out;
}

// A gauge mark at `x` along the bar, in world and canvas units alike.
inline ls::test::SceneObject mark(const std::string& name, float x) {
    using namespace ls::test;
    // Both positions get the same x, so code that reads either one sees the mark in the same spot.
    return SceneObject(name).position({x, 0, 0}).with(
        SceneComponent("RectTransform", {{"anchoredPosition", {x, 0}}}));
}

// The arrow starts at the bottom of its range and the marker on the first place. The whole panel
// starts inactive, so the arrow does not run until something switches the panel on.
inline ls::test::SceneObject gauge(const FieldSetup& s) {
    using namespace ls::test;
    SceneJson placePaths = SceneJson::array();
    // The order here is the order of `places`, and the names must agree with the Place children
    // added to the bar below.
    for (size_t k = 0; k < s.places.size(); ++k)
        placePaths.push_back("/Canvas/Gauge/Bar/Place" + std::to_string(k));
    SceneObject bar =
        SceneObject("Bar")
            .with(SceneComponent("RectTransform", {{"sizeDelta", {500, 80}}}))
            .child(SceneObject("Fill")
                       .with(SceneComponent("RectTransform"))
                       .with(SceneComponent("Image", {{"imageType", "filled"}, {"fillAmount", 0}})))
            .child(mark("Min", s.minArrow))
            .child(mark("Marker", s.places[0]))
            .child(mark("Arrow", s.minArrow)
                       .with(SceneComponent("Level_3_Arrow",
                                            {{"arrow_back_speed", s.arrowBack},
                                             {"arrow_forward_speed", s.arrowForward},
                                             {"max_dist_arrow", s.maxArrow},
                                             {"min_dist_arrow", s.minArrow},
                                             {"dist_between_arrows", s.window},
                                             {"pos_min_arrow", "/Canvas/Gauge/Bar/Min"},
                                             {"filled_bg", "/Canvas/Gauge/Bar/Fill"},
                                             {"target", "/Canvas/Gauge/Bar/Marker"},
                                             {"clrs", {"#ff0000", "#00ff00"}},
                                             {"list_target_positions", placePaths},
                                             {"red_bg", "/Canvas/Gauge/Red"},
                                             {"white_bg", "/Canvas/Gauge/White"},
                                             {"max_time", s.markerTime},
                                             {"speed_target", s.markerSpeed}})));
    for (size_t k = 0; k < s.places.size(); ++k)
        bar.child(mark("Place" + std::to_string(k), s.places[k]));
    return SceneObject("Gauge")
        .active(false)
        .with(SceneComponent("RectTransform"))
        .child(
            SceneObject("Red").with(SceneComponent("RectTransform")).with(SceneComponent("Image")))
        .child(SceneObject("White")
                   .active(false)
                   .with(SceneComponent("RectTransform"))
                   .with(SceneComponent("Image")))
        .child(bar);
}

// Objects refer to each other by absolute path, so renaming or moving one means changing each path
// that names it.
inline std::string fieldJson(const FieldSetup& s) {
    using namespace ls::test;
    SceneObject rope =
        SceneObject("Rope")
            .with(SceneComponent("Level_3_Conroller", {{"rope_back_speed", s.backSpeed},
                                                       {"rope_forward_speed", s.forwardSpeed},
                                                       {"max_dist_rope_player", s.playerLimit},
                                                       {"max_dist_rope_enemy", s.enemyLimit},
                                                       {"players", paths("P", s.players)},
                                                       {"enemies", paths("E", s.enemies)},
                                                       {"knife", "/Knife"},
                                                       {"panel_arrow", "/Canvas/Gauge"},
                                                       {"panel_win", "/Canvas/Win"},
                                                       {"panel_lose", "/Canvas/Lose"},
                                                       {"rope", "/Rope/Cord"},
                                                       {"confetti", {"/ConfettiA", "/ConfettiB"}}}))
            .child(SceneObject("Cord"));
    // Member i stands front + spacing * i from the pit: with the defaults, P2 is at z = -3 and E2
    // at z = 3.
    for (bool players : {true, false})
        for (int i = 0; i < (players ? s.players : s.enemies); ++i)
            rope.child(
                member(players, i,
                       (s.front + s.spacing * static_cast<float>(i)) * (players ? -1.0f : 1.0f)));
    const SceneComponent confetti("ParticleSystem", {{"looping", true}});
    SceneBuilder scene;
    scene.add(rope);
    // A root object, not a child of the rope, so it stays put while the teams move. Its box covers
    // z = -0.1 to 0.1 and the first member's near face is at 0.9, so by default the rope travels
    // 0.8 before anyone touches it.
    scene.add(SceneObject("Pit")
                  .with(SceneComponent("BoxCollider", {{"isTrigger", true}, {"size", {4, 4, 0.2}}}))
                  .with(SceneComponent("Level_3_DeadZone")));
    scene.add(SceneObject("Knife").with(SceneComponent("Animator", {{"controller", "knife"}})));
    scene.add(SceneObject("ConfettiA").active(false).with(confetti));
    scene.add(SceneObject("ConfettiB").active(false).with(confetti));
    scene.add(
        SceneObject("Canvas")
            .with(SceneComponent("Canvas"))
            .child(SceneObject("Start")
                       .with(SceneComponent("RectTransform"))
                       .with(SceneComponent("Level_3_Start", {{"panel_arrow", "/Canvas/Gauge"},
                                                              {"panel_start", "/Canvas/Start"}})))
            .child(SceneObject("Win").active(false))
            .child(SceneObject("Lose").active(false))
            .child(s.gauge
                       ? gauge(s)
                       : SceneObject("Gauge").active(false).with(SceneComponent("RectTransform"))));
    return scene.text();
}

// Presses and releases the pointer at the start of a frame, as a real input
// source does.
struct Finger : ls::Module {
    // Holds one pending action; setting it again before the next frame replaces the first.
    enum class Next { Nothing, Press, Release } next = Next::Nothing;
    void run(ls::FramePhase phase) override {
        // Other phases must leave `next` alone, or the request would be used up before input is
        // due.
        if (phase != ls::FramePhase::Input) return;
        if (next == Next::Press) ls::Input::state().press({10, 10});
        if (next == Next::Release) ls::Input::state().release({10, 10});
        // Cleared so that one request makes one event, not one in each later frame.
        next = Next::Nothing;
    }
};

// Builds the scene, runs its first frame and keeps pointers to the parts that tests drive. The
// pointers belong to the world and are good only as long as it keeps those objects.
struct TugOfWarField {
    ls::test::TestWorld w;
    // Declared after the world and so destroyed before it, which is why the destructor must
    // unregister it first.
    Finger finger;
    Level_3_Conroller* rope = nullptr;
    Level_3_Arrow* arrow = nullptr;
    Level_3_Start* start = nullptr;

    explicit TugOfWarField(const FieldSetup& s = {})
        : w([&](ls::EngineOptions& o) { o.dt = s.frameTime; }) {
        w.engine().context().addModule(&finger);
        w.fromJson(fieldJson(s));
        rope = w.world().find("Rope")->getComponent<Level_3_Conroller>();
        start = w.world().findPath("/Canvas/Start")->getComponent<Level_3_Start>();
        if (s.gauge)
            arrow = w.world().findPath("/Canvas/Gauge/Bar/Arrow")->getComponent<Level_3_Arrow>();
        // One frame runs before the test gets the field, so the test starts from a scene already
        // in motion.
        w.step(1);
    }

    ~TugOfWarField() { w.engine().context().removeModule(&finger); }
    // The engine context holds the address of this object's `finger`, so a copy could not share
    // the registration.
    TugOfWarField(const TugOfWarField&) = delete;
    TugOfWarField& operator=(const TugOfWarField&) = delete;

    // Looks in the current global world, not in `w` by name, so this field's world has to be the
    // current one.
    ls::GameObject* at(const char* path) const { return ls::world().findPath(path); }
    // Reads the object's own flag and ignores its parents: /Canvas/Gauge/Red counts as shown even
    // while the gauge is off. The path must exist.
    bool shown(const char* path) const { return at(path)->activeSelf(); }
    float z() const { return rope->transform().position().z; }
    double now() const { return ls::Time::time(); }
    // A one-frame press anywhere (released on the next frame).
    void tap() {
        // Takes two frames, 1/30 s by default, during which the rest of the game moves on too.
        press();
        release();
    }
    // Queues the press, then steps so that the finger delivers it in that frame's input phase. The
    // pointer stays down until release().
    void press() {
        finger.next = Finger::Next::Press;
        w.step(1);
    }
    void release() {
        finger.next = Finger::Next::Release;
        w.step(1);
    }
    // Steps until `done` holds (at most `seconds`); false on running out.
    template <class F> bool stepUntil(F done, float seconds) { return w.stepUntil(done, seconds); }
    // Counts whole messages that are equal to `msg`, not ones that merely contain it.
    int logged(const std::string& msg) const {
        int n = 0;
        for (auto& r : w.traced("log"))
            n += r["msg"] == msg ? 1 : 0;
        return n;
    }
    // Time of the first switch to active, passing over switches to inactive. -1 means none was
    // traced; it sorts before any real time, so check for it before comparing the order of two
    // events.
    double firstActive(const std::string& path) const {
        for (auto& r : w.traced("active"))
            if (r["path"] == path && r["value"] == true) return r["t"].get<double>();
        return -1;
    }
    // The earliest time when a message repeats, and -1 when it was not logged.
    double firstLog(const std::string& msg) const {
        for (auto& r : w.traced("log"))
            if (r["msg"] == msg) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::tugofwar_test

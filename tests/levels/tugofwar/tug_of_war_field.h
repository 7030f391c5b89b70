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
#include "support/test_world.h"

namespace game::tugofwar_test {

// Tests fill this with designated initializers, which C++ requires in declaration order, so
// reordering the fields breaks their builds.
struct FieldSetup {
    int players = 10, enemies = 10;
    float front = 1.0f;   // distance from the pit's centre to each team's first member
    float spacing = 1.0f; // between members
    float backSpeed = 1, forwardSpeed = 1;
    // Positions of the rope along z. Pulling moves it towards -z, where the players stand, so
    // their limit is negative. At 100 units both defaults are far out of reach, which leaves falls
    // into the pit to decide.
    float playerLimit = -100, enemyLimit = 100;
    bool gauge = false;
    // Gauge tuning (canvas units).
    float arrowBack = 100, arrowForward = 3000, minArrow = -250, maxArrow = 250;
    // The largest distance between arrow and marker that still counts as a pull, edges included.
    float window = 40;
    // Needs at least one entry when the gauge is on, since the marker starts at the first. The
    // last entry is never headed for.
    std::vector<float> places{0, 100, 200};
    float markerSpeed = 100, markerTime = 1;
    double frameTime = 1.0 / 60; // seconds
};

inline std::string num(float v) {
    return std::to_string(v);
}

// Members are named by index, P0 or E0 being the one nearest the pit, and paths() relies on these
// names. Their bodies are kinematic and without gravity, so they ride along as children of the
// rope until something releases them.
inline std::string team(const FieldSetup& s, bool players) {
    std::string out;
    int n = players ? s.players : s.enemies;
    for (int i = 0; i < n; ++i) {
        // With front 1 and spacing 1, the third member (i = 2) stands at -3 for the players and at
        // 3 for the enemies.
        float z = (s.front + s.spacing * static_cast<float>(i)) * (players ? -1.0f : 1.0f);
        out += std::string(out.empty() ? "" : ",") + R"({"name": ")" + (players ? "P" : "E") +
               std::to_string(i) + R"(", "tag": ")" + (players ? "lvl3_pl" : "lvl3_enm") +
               R"(", "position": [0, 0, )" + num(z) + R"(], "components": [
                 {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.4, 2, 0.2]},
                 {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                 {"type": "Animator", "controller": "tugofwar_contestant"},
                 {"type": "Level_3_Character"}]})";
    }
    return out;
}

// Lists the members that team() creates, as quoted paths under the rope. A count of 0 gives an
// empty string and so an empty JSON array.
inline std::string paths(const char* prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out +=
            std::string(out.empty() ? "" : ", ") + "\"/Rope/" + prefix + std::to_string(i) + "\"";
    return out;
}

// Starts with a comma because fieldJson appends it after the other children of the Canvas. Each
// position is written twice, as the transform's position and as the anchored position, and the two
// must agree.
inline std::string gaugeJson(const FieldSetup& s) {
    std::string places, placePaths;
    // Builds two lists at once: the place objects, which follow the Arrow among the Bar's children
    // and so each open with a comma, and their paths, which fill an array of their own and need a
    // comma only from the second on.
    for (size_t k = 0; k < s.places.size(); ++k) {
        places += R"(, {"name": "Place)" + std::to_string(k) + R"(", "position": [)" +
                  num(s.places[k]) + R"(, 0, 0], "components": [{"type": "RectTransform",
                  "anchoredPosition": [)" +
                  num(s.places[k]) + R"(, 0]}]})";
        placePaths +=
            std::string(k ? ", " : "") + "\"/Canvas/Gauge/Bar/Place" + std::to_string(k) + "\"";
    }
    return R"(, {"name": "Gauge", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Red", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "White", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [500, 80]}], "children": [
          {"name": "Fill", "components": [{"type": "RectTransform"},
              {"type": "Image", "imageType": "filled", "fillAmount": 0}]},
          {"name": "Min", "position": [)" +
           num(s.minArrow) +
           R"(, 0, 0], "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           num(s.minArrow) + R"(, 0]}]},
          {"name": "Marker", "position": [)" +
           num(s.places[0]) +
           R"(, 0, 0], "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           num(s.places[0]) + R"(, 0]}]},
          {"name": "Arrow", "position": [)" +
           num(s.minArrow) +
           R"(, 0, 0], "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           num(s.minArrow) + R"(, 0]},
            {"type": "Level_3_Arrow", "arrow_back_speed": )" +
           num(s.arrowBack) + R"(, "arrow_forward_speed": )" + num(s.arrowForward) +
           R"(, "max_dist_arrow": )" + num(s.maxArrow) + R"(, "min_dist_arrow": )" +
           num(s.minArrow) + R"(, "dist_between_arrows": )" + num(s.window) + R"(,
             "pos_min_arrow": "/Canvas/Gauge/Bar/Min", "filled_bg": "/Canvas/Gauge/Bar/Fill",
             "target": "/Canvas/Gauge/Bar/Marker", "clrs": ["#ff0000", "#00ff00"],
             "list_target_positions": [)" +
           placePaths + R"(], "red_bg": "/Canvas/Gauge/Red", "white_bg": "/Canvas/Gauge/White",
             "max_time": )" +
           num(s.markerTime) + R"(, "speed_target": )" + num(s.markerSpeed) + R"(}]})" + places +
           "]}]}";
}

// The Gauge object exists even when the gauge is left out, as a bare inactive panel, because both
// the controller and the start button refer to it by path. The comma between the teams is written
// only if both have members.
inline std::string fieldJson(const FieldSetup& s) {
    return R"({"objects": [
        {"name": "Rope", "components": [{"type": "Level_3_Conroller",
            "rope_back_speed": )" +
           num(s.backSpeed) + R"(, "rope_forward_speed": )" + num(s.forwardSpeed) +
           R"(, "max_dist_rope_player": )" + num(s.playerLimit) + R"(, "max_dist_rope_enemy": )" +
           num(s.enemyLimit) + R"(,
            "players": [)" +
           paths("P", s.players) + R"(], "enemies": [)" + paths("E", s.enemies) + R"(],
            "knife": "/Knife", "panel_arrow": "/Canvas/Gauge", "panel_win": "/Canvas/Win",
            "panel_lose": "/Canvas/Lose", "rope": "/Rope/Cord",
            "confetti": ["/ConfettiA", "/ConfettiB"]}],
         "children": [{"name": "Cord"}, )" +
           team(s, true) + (s.players && s.enemies ? "," : "") + team(s, false) + R"(]},
        {"name": "Pit", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 0.2]},
            {"type": "Level_3_DeadZone"}]},
        {"name": "Knife", "components": [{"type": "Animator", "controller": "knife"}]},
        {"name": "ConfettiA", "active": false, "components": [{"type": "ParticleSystem", "looping": true}]},
        {"name": "ConfettiB", "active": false, "components": [{"type": "ParticleSystem", "looping": true}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start", "components": [{"type": "RectTransform"},
                {"type": "Level_3_Start", "panel_arrow": "/Canvas/Gauge", "panel_start": "/Canvas/Start"}]},
            {"name": "Win", "active": false}, {"name": "Lose", "active": false})" +
           (s.gauge
                ? gaugeJson(s)
                : R"(, {"name": "Gauge", "active": false, "components": [{"type": "RectTransform"}]})") +
           "]}]}";
}

// Presses and releases the pointer at the start of a frame, as a real input
// source does.
struct Finger : ls::Module {
    // Holds a single request; setting another before the next frame replaces it.
    enum class Next { Nothing, Press, Release } next = Next::Nothing;
    // Acts only in the input phase and then clears the request, so one request gives one event,
    // however many frames follow.
    void run(ls::FramePhase phase) override {
        if (phase != ls::FramePhase::Input) return;
        if (next == Next::Press) ls::Input::state().press({10, 10});
        if (next == Next::Release) ls::Input::state().release({10, 10});
        next = Next::Nothing;
    }
};

// The world owns the components behind the three pointers. `arrow` stays null without the gauge,
// so only tests that turn it on may use it.
struct TugOfWarField {
    ls::test::TestWorld w;
    Finger finger;
    Level_3_Conroller* rope = nullptr;
    Level_3_Arrow* arrow = nullptr;
    Level_3_Start* start = nullptr;

    // The frame time goes in through the engine options while the world is being built. The finger
    // is registered before any frame is stepped, and the closing step runs the first frame before
    // a test takes over.
    explicit TugOfWarField(const FieldSetup& s = {})
        : w([&](ls::EngineOptions& o) { o.dt = s.frameTime; }) {
        w.engine().context().addModule(&finger);
        w.fromJson(fieldJson(s));
        rope = w.world().find("Rope")->getComponent<Level_3_Conroller>();
        start = w.world().findPath("/Canvas/Start")->getComponent<Level_3_Start>();
        if (s.gauge)
            arrow = w.world().findPath("/Canvas/Gauge/Bar/Arrow")->getComponent<Level_3_Arrow>();
        w.step(1);
    }

    // Members are destroyed in reverse order, the finger before the world. Without this removal
    // the engine would still hold a pointer to a finger that is gone.
    ~TugOfWarField() { w.engine().context().removeModule(&finger); }
    // The engine holds the address of this object's own finger, so a copy would carry one that was
    // never registered.
    TugOfWarField(const TugOfWarField&) = delete;
    TugOfWarField& operator=(const TugOfWarField&) = delete;

    // Looks in the global ls::world() and not through `w`. The result is used unchecked by
    // shown(), so the path must exist.
    ls::GameObject* at(const char* path) const { return ls::world().findPath(path); }
    bool shown(const char* path) const { return at(path)->activeSelf(); }
    float z() const { return rope->transform().position().z; }
    double now() const { return ls::Time::time(); }
    // A one-frame press anywhere (released on the next frame).
    void tap() {
        // Takes two frames in all, one for the press and one for the release, so time and any
        // running motion advance by both.
        press();
        release();
    }
    // The request is set before the step so that this very frame's input phase delivers it. The
    // pointer then stays down until release() is called.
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
    // Counts exact matches of the whole message, so tests can show that a decision was logged once
    // and not repeated.
    int logged(const std::string& msg) const {
        int n = 0;
        for (auto& r : w.traced("log"))
            n += r["msg"] == msg ? 1 : 0;
        return n;
    }
    // The time of the first record that turned the object on, skipping those that turned it off.
    // It comes from the trace, so it doesn't depend on when the test looked. The result is -1 if
    // the object was never shown.
    double firstActive(const std::string& path) const {
        for (auto& r : w.traced("active"))
            if (r["path"] == path && r["value"] == true) return r["t"].get<double>();
        return -1;
    }
    // Gives -1 if the message was never logged, which fails a comparison with a real time.
    double firstLog(const std::string& msg) const {
        for (auto& r : w.traced("log"))
            if (r["msg"] == msg) return r["t"].get<double>();
        return -1;
    }
};

} // namespace game::tugofwar_test

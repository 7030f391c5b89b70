// AnimatorController: a controller asset from assets/animations/NAME.json.
//
//   {"default": "idle1",
//    "parameters": {"jump": false, ...},            boolean flags and defaults
//    "states": [{"name": "run", "clip": "run", "speed": 1}, ...],
//    "transitions": [{"from": "any", "to": "jump", "when": {"jump": true}}]}
//
// "clip" defaults to the state's name; "from" is a state or "any". A
// transition fires when all its flags hold, never into the state playing.
// Bad entries (an unknown clip, a transition naming no state, a default that
// is no state) log one error line each and are left out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/animation_clip.h"

namespace ls {

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1;
};

struct AnimatorTransition {
    int from = -1; // a state index, or -1 for any
    int to = 0;
    // Flags as indices into `parameters` (-1: a flag the controller lacks,
    // which reads false) with the value each must have.
    std::vector<std::pair<int, bool>> when;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<std::pair<std::string, bool>> parameters;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int stateIndex(const std::string& state) const;
    int parameterIndex(const std::string& parameter) const;

    // Cached by name; a missing or unreadable file logs one error line and
    // gives an empty controller.
    static std::shared_ptr<const AnimatorController> load(const std::string& name);
    // `label` names the source in the lines given to `report` (the log when
    // none).
    using Report = std::function<void(const std::string&)>;
    static std::shared_ptr<AnimatorController>
    parse(const nlohmann::json& j, const std::string& label, const Report& report = {});
    // Every problem of the controller file at `path`, for the scene check.
    static std::vector<std::string> check(const std::string& path, const std::string& label);
};

} // namespace ls

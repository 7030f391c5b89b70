/*
 * Builds animator controllers from JSON, turning the names in the text into vector indices.
 * Parsing stores parameters and states first, because transitions and the default state are
 * resolved against them. A faulty entry goes to a report sink and parsing carries on, so one
 * mistake does not cost the rest of the controller. Loading shares results through a static cache
 * and logs problems, while checking runs the same parse, collects the messages and drops the
 * controller.
 */
#include "platform/animation/animator_controller.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/assets/scene_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace ls {

using Json = nlohmann::json;

// With duplicate names the first match wins, so a later state of the same name cannot be reached
// by name.
int AnimatorController::stateIndex(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == parameter) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController>
AnimatorController::parse(const Json& j, const std::string& label, const Report& sink) {
    // An empty std::function throws when called, so the log stands in here and the code below can
    // report without testing the sink.
    const Report report = sink ? sink : [](const std::string& e) { Log::error(e); };
    auto c = std::make_shared<AnimatorController>();
    if (!j.is_object()) {
        report(label + ": expected an object with states");
        return c;
    }
    if (auto p = j.find("parameters"); p != j.end() && p->is_object())
        for (auto& [k, v] : p->items()) {
            // Only true JSON booleans pass; 0, 1 or "true" are refused. A refused parameter is not
            // added, so a transition that uses it gets index -1.
            if (!v.is_boolean()) {
                report(label + ": parameters." + k + ": expected true or false");
                continue;
            }
            c->parameters.emplace_back(k, v.get<bool>());
        }
    if (auto s = j.find("states"); s != j.end() && s->is_array())
        for (size_t i = 0; i < s->size(); ++i) {
            const Json& e = (*s)[i];
            std::string where = label + ": states[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
                report(where + ": expected {\"name\": ...}");
                continue;
            }
            AnimatorState st;
            st.name = e["name"].get<std::string>();
            std::string clip = jsonStringOr(e, "clip", st.name);
            // Points into the static clip library; the controller does not own the clip.
            st.clip = findClip(clip);
            if (!st.clip) {
                report(where + " '" + st.name + "': no clip named '" + clip + "'; state left out");
                continue;
            }
            if (auto sp = e.find("speed"); sp != e.end()) {
                // The type is tested first because get<float>() throws on a string. Zero is
                // accepted; a refused value leaves the struct's default of 1.
                if (sp->is_number() && sp->get<float>() >= 0)
                    st.speed = sp->get<float>();
                else
                    report(where + " '" + st.name + "': speed must be a number ≥ 0; using 1");
            }
            // Indices count kept states only: if states[0] was left out, the file's states[1]
            // becomes index 0. Messages use the file's index, transitions this one.
            c->states.push_back(std::move(st));
        }
    if (c->states.empty()) report(label + ": no usable states");
    if (auto t = j.find("transitions"); t != j.end() && t->is_array())
        for (size_t i = 0; i < t->size(); ++i) {
            const Json& e = (*t)[i];
            std::string where = label + ": transitions[" + std::to_string(i) + "]";
            AnimatorTransition tr;
            std::string from = e.is_object() ? jsonStringOr(e, "from", "any") : "",
                        to = jsonStringOr(e, "to", "");
            tr.to = c->stateIndex(to);
            // -1 means both "any" and "not found", so the test below looks at the text too.
            // Without it a misspelt source state would turn into a transition from any state.
            tr.from = from == "any" ? -1 : c->stateIndex(from);
            if (tr.to < 0 || (from != "any" && tr.from < 0)) {
                report(where + ": '" + (tr.to < 0 ? to : from) +
                       "' is no state; transition left out");
                continue;
            }
            if (auto w = e.find("when"); w != e.end() && w->is_object())
                for (auto& [k, v] : w->items()) {
                    int index = c->parameterIndex(k);
                    if (index < 0) report(where + ": '" + k + "' is no parameter; it reads false");
                    // An unknown flag is kept as -1, not dropped: requiring it to be true then
                    // blocks the transition, whereas dropping it would let the transition fire on
                    // fewer conditions.
                    tr.when.emplace_back(index, v.is_boolean() && v.get<bool>());
                }
            c->transitions.push_back(std::move(tr));
        }
    std::string def = jsonStringOr(j, "default", c->states.empty() ? "" : c->states.front().name);
    // An unknown default gives -1, raised to 0, the first state. With no states 0 is still stored,
    // so check that `states` is not empty before indexing with it.
    c->defaultState = std::max(0, c->stateIndex(def));
    if (c->stateIndex(def) < 0 && !c->states.empty())
        report(label + ": default state '" + def + "' is no state; using '" +
               c->states.front().name + "'");
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    std::string root = hasContext() ? context().assetRoot : "assets";
    std::string path = root + "/animations/" + name + ".json";
    // The key is the full path, so the same name under another asset root is a separate entry. A
    // hit never rereads the file.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    Json j;
    std::string error;
    std::shared_ptr<AnimatorController> c;
    if (!readJsonFile(path, j, error)) {
        Log::error(error);
        c = std::make_shared<AnimatorController>();
    } else {
        c = parse(j, path);
    }
    c->name = name;
    // A controller from an unreadable file is cached as well, so its error is logged once and not
    // on each request.
    cache[path] = c;
    return c;
}

// Bypasses the cache: the file is read afresh and nothing is kept. The sink may capture `problems`
// by reference because parse calls it only while running.
std::vector<std::string> AnimatorController::check(const std::string& path,
                                                   const std::string& label) {
    std::vector<std::string> problems;
    Json j;
    std::string error;
    if (!readJsonFile(path, j, error))
        problems.push_back(error);
    else
        parse(j, label, [&](const std::string& e) { problems.push_back(e); });
    return problems;
}

} // namespace ls

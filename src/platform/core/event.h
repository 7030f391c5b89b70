// Event: a list of calls bound in the level design ("onClick": [{target,
// component, method, arg}]) plus listeners added by code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"

namespace ls {

class GameObject;

struct EventCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::json arg; // null when the method takes no argument
};

class Event {
public:
    std::vector<EventCall> calls;
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    // Calls bound in the scene first, then code listeners, in order added.
    void invoke() const;
    bool empty() const { return calls.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace ls

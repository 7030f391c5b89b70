// ListenerCache: whether an object has a component with a contact hook (so
// contacts have somewhere to go), re-checked only when its component list
// changes. Lets the physics world skip the bookkeeping of pairs nobody
// listens to.
#pragma once

#include <cstddef>

namespace ls {

class Component;
class GameObject;

class ListenerCache {
public:
    bool check(const GameObject& go);
    // A component that overrides a collision or trigger hook.
    static bool listens(const Component& c);

private:
    size_t count_ = static_cast<size_t>(-1);
    const Component* last_ = nullptr;
    bool any_ = false;
};

} // namespace ls

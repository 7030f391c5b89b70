/*
 * Answers from a cached flag, and asks listens() about the components again once the list's size
 * or last element differs.
 */
#include "platform/physics/listener_cache.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace ls {

bool ListenerCache::check(const GameObject& go) {
    const auto& comps = go.components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    // count_ starts at the largest size_t, so the first call scans even an empty list.
    if (comps.size() != count_ || last != last_) {
        count_ = comps.size();
        last_ = last;
        any_ = false;
        for (auto& c : comps)
            if (listens(*c)) any_ = true;
    }
    return any_;
}

bool ListenerCache::listens(const Component& c) {
    // Without type info, being a Behaviour is enough.
    if (const TypeInfo* type = c.typeInfo()) return type->hasContactHooks;
    return dynamic_cast<const Behaviour*>(&c) != nullptr;
}

} // namespace ls

/*
 * Fires an event by looking up each bound call's component and method by name, then running the
 * code listeners.
 */
#include "platform/core/event.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"

namespace ls {

void Event::invoke() const {
    // Copy: a call may change this event (a scene load, a rebinding).
    auto calls_ = calls;
    auto listeners = listeners_;
    for (auto& call : calls_) {
        GameObject* target = call.target.get();
        // A target that is gone is skipped silently; a name that doesn't resolve is logged, and
        // the remaining calls still run.
        if (!target) continue;
        const TypeInfo* type = TypeRegistry::find(call.component);
        Component* c = type ? target->getComponent(*type) : nullptr;
        const MethodInfo* m = type ? type->method(call.method) : nullptr;
        if (!c || !m) {
            Log::error("event call " + call.component + "." + call.method + " on " +
                       target->path() + " names nothing");
            continue;
        }
        m->call(*c, call.arg);
    }
    // A listener added during this invoke waits for the next one.
    for (auto& f : listeners)
        f();
}

} // namespace ls

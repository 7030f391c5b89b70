// ContactTracker: turns the touching pairs found after each physics step
// into enter, stay and exit events, each pair once per step. A pair that
// changes from solid to trigger (or back) exits as one kind and enters as
// the other. Pairs whose collider was switched off or destroyed end without
// an exit.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace ls {

class ContactTracker {
public:
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a, b;
        std::vector<ContactPoint> contacts; // from a's side; empty on exit
    };

    // A new step: pairs added until finish() are the ones touching now.
    void begin();
    // One contact point between a and b, seen from a (normal toward a).
    void add(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA);
    // The step's events: exits first, then enters and stays in the order
    // the pairs were first added.
    const std::vector<Event>& finish();
    void clear();
    size_t touching() const { return current_.size(); }

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger;
        std::vector<ContactPoint> contacts;
    };
    static uint64_t key(const Object* a, const Object* b, bool trigger);
    std::unordered_map<uint64_t, Pair> previous_, current_;
    std::vector<uint64_t> order_; // keys of current_ in first-added order
    std::vector<Event> events_;
};

} // namespace ls

// ContactTracker: turns the touching pairs found after each physics step
// into enter, stay and exit events, each pair once per step. A pair that
// changes from solid to trigger (or back) exits as one kind and enters as
// the other. Pairs whose collider was switched off or destroyed end without
// an exit. Steady state allocates nothing: pairs and points live in flat
// vectors that are sorted and merged each step.
#pragma once

#include <cstdint>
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
        const ContactPoint* contacts; // from a's side; none on exit
        int contactCount;
    };

    // A new step: pairs added until finish() are the ones touching now.
    void begin();
    // One contact point between a and b, seen from a (normal toward a).
    void add(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA);
    // The step's events: exits first, then enters and stays, by pair.
    // Valid until the next begin().
    const std::vector<Event>& finish();
    void clear();

private:
    struct Point {
        uint64_t key;
        bool trigger;
        Ref<Collider> a, b; // a has the lower slot
        ContactPoint contact;
    };
    struct Pair {
        uint64_t key;
        bool trigger;
        Ref<Collider> a, b;
    };
    std::vector<Point> points_;
    std::vector<Pair> previous_, current_;
    std::vector<ContactPoint> contacts_;
    std::vector<Event> events_;
};

} // namespace ls

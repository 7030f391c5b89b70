#include "platform/physics/contact_tracker.h"

#include <utility>

#include "platform/physics/collider.h"

namespace ls {

uint64_t ContactTracker::key(const Object* a, const Object* b, bool trigger) {
    // Slots are unique among live objects; the lower slot goes first so
    // (a, b) and (b, a) are one pair. The top bit keeps the two kinds apart.
    uint64_t sa = a->slot(), sb = b->slot();
    if (sa > sb) std::swap(sa, sb);
    return (sa << 32 | sb) ^ (trigger ? 1ull << 63 : 0);
}

void ContactTracker::begin() {
    previous_.swap(current_);
    current_.clear();
    order_.clear();
}

void ContactTracker::add(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA) {
    if (!a || !b || a == b) return;
    uint64_t k = key(a, b, trigger);
    auto [it, fresh] = current_.try_emplace(k);
    Pair& p = it->second;
    if (fresh) {
        p.a = a;
        p.b = b;
        p.trigger = trigger;
        order_.push_back(k);
    }
    ContactPoint c = fromA;
    if (p.a.get() != a) {
        // Stored the other way round: flip to the first collider's side.
        c.normal = -c.normal;
        c.thisCollider = b;
        c.otherCollider = a;
    }
    p.contacts.push_back(c);
}

const std::vector<ContactTracker::Event>& ContactTracker::finish() {
    events_.clear();
    for (auto& [k, p] : previous_) {
        if (current_.count(k)) continue;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        events_.push_back({Phase::Exit, p.trigger, p.a, p.b, {}});
    }
    for (uint64_t k : order_) {
        Pair& p = current_[k];
        Phase ph = previous_.count(k) ? Phase::Stay : Phase::Enter;
        events_.push_back({ph, p.trigger, p.a, p.b, std::move(p.contacts)});
        p.contacts.clear();
    }
    return events_;
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    order_.clear();
    events_.clear();
}

} // namespace ls

#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/collider.h"

namespace ls {

namespace {
// Slots are unique among live objects; the lower slot goes first so (a, b)
// and (b, a) are one pair. The top bit keeps the two kinds apart.
uint64_t pairKey(uint64_t sa, uint64_t sb, bool trigger) {
    return (sa << 32 | sb) ^ (trigger ? 1ull << 63 : 0);
}
} // namespace

void ContactTracker::begin() {
    previous_.swap(current_);
    current_.clear();
    points_.clear();
}

void ContactTracker::add(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA) {
    if (!a || !b || a == b) return;
    ContactPoint c = fromA;
    if (a->slot() > b->slot()) {
        // Stored from the lower slot's side.
        std::swap(a, b);
        c.normal = -c.normal;
        std::swap(c.thisCollider, c.otherCollider);
    }
    points_.push_back({pairKey(a->slot(), b->slot(), trigger), trigger, a, b, c});
}

const std::vector<ContactTracker::Event>& ContactTracker::finish() {
    std::stable_sort(points_.begin(), points_.end(),
                     [](const Point& x, const Point& y) { return x.key < y.key; });
    contacts_.clear();
    contacts_.reserve(points_.size());
    for (auto& p : points_) {
        if (current_.empty() || current_.back().key != p.key)
            current_.push_back({p.key, p.trigger, p.a, p.b});
        contacts_.push_back(p.contact);
    }
    events_.clear();
    // Both lists are sorted by key: one merge finds exits, enters and stays.
    size_t i = 0;
    for (auto& prev : previous_) {
        while (i < current_.size() && current_[i].key < prev.key)
            ++i;
        if (i < current_.size() && current_[i].key == prev.key) continue;
        Collider* a = prev.a.get();
        Collider* b = prev.b.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        events_.push_back({Phase::Exit, prev.trigger, prev.a, prev.b, nullptr, 0});
    }
    size_t j = 0, first = 0;
    for (auto& cur : current_) {
        size_t count = 0;
        while (first + count < points_.size() && points_[first + count].key == cur.key)
            ++count;
        while (j < previous_.size() && previous_[j].key < cur.key)
            ++j;
        // Same slots and the same live colliders: a slot reused by a new
        // collider is a new pair.
        bool stay = j < previous_.size() && previous_[j].key == cur.key &&
                    previous_[j].a.get() == cur.a.get() && previous_[j].b.get() == cur.b.get();
        events_.push_back({stay ? Phase::Stay : Phase::Enter, cur.trigger, cur.a, cur.b,
                           &contacts_[first], static_cast<int>(count)});
        first += count;
    }
    return events_;
}

void ContactTracker::clear() {
    points_.clear();
    previous_.clear();
    current_.clear();
    contacts_.clear();
    events_.clear();
}

} // namespace ls

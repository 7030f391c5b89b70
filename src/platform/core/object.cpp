#include "platform/core/object.h"

namespace ls {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never used, so a default handle {0, 0} is always empty.
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);
    return s;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}

} // namespace

Object::Object() {
    auto& s = slots();
    auto& f = freeSlots();
    if (!f.empty()) {
        slot_ = f.back();
        f.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[slot_].object = this;
    generation_ = s[slot_].generation;
}

Object::~Object() {
    auto& s = slots()[slot_];
    s.object = nullptr;
    ++s.generation;
    freeSlots().push_back(slot_);
}

Object* Object::lookup(uint32_t slot, uint32_t generation) {
    auto& s = slots();
    if (slot == 0 || slot >= s.size()) return nullptr;
    const Slot& e = s[slot];
    return e.generation == generation ? e.object : nullptr;
}

} // namespace ls

/*
 * Gives each object a slot in the shared table, the last freed one first, and raises the slot's
 * generation on destruction before the slot can be reused.
 */
#include "platform/core/object.h"

namespace ls {

Object::Object() {
    if (slots_.empty()) slots_.push_back({});
    if (!freeSlots_.empty()) {
        slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot_].object = this;
    generation_ = slots_[slot_].generation;
}

Object::~Object() {
    auto& s = slots_[slot_];
    s.object = nullptr;
    ++s.generation;
    freeSlots_.push_back(slot_);
}

} // namespace ls

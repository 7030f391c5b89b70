/*
 * Stores tween states under slot numbers that handles can keep while the states themselves move. A
 * stepped state starts in the queue, joins the walked array when the next walk begins, and leaves
 * it in compact: parked on its own if handles remain, destroyed if not. Each slot records where
 * its state is, so a move between or within the arrays must update that record. A freed slot
 * number goes back for create to use again.
 */
#include "platform/tween/tween_pool.h"

namespace ls {

TweenPool& TweenPool::instance() {
    // Never destroyed: handles in static objects may let go after exit starts.
    static TweenPool* pool = new TweenPool;
    return *pool;
}

uint32_t TweenPool::create(bool stepped) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& e = slots_[slot];
    e.refs = 1;
    TweenState* s;
    if (stepped) {
        // Queued apart from the walked array, so a callback that makes a tween can't reallocate
        // the array being walked.
        e.where = Where::Queued;
        e.index = static_cast<uint32_t>(queued_.size());
        s = &queued_.emplace_back();
    } else {
        e.where = Where::Parked;
        e.parked = std::make_unique<TweenState>();
        s = e.parked.get();
    }
    s->slot = slot;
    s->extra = std::make_unique<TweenExtra>();
    return slot;
}

// The slot must be in use. The reference holds only until the state's array grows or is compacted.
TweenState& TweenPool::operator[](uint32_t slot) {
    const Slot& e = slots_[slot];
    switch (e.where) {
    case Where::Walked:
        return walked_[e.index];
    case Where::Queued:
        return queued_[e.index];
    default:
        return *e.parked;
    }
}

void TweenPool::release(uint32_t slot) {
    Slot& e = slots_[slot];
    // A stepped state runs on without handles; it goes when it stops.
    if (--e.refs == 0 && e.where == Where::Parked) drop(slot);
}

void TweenPool::drop(uint32_t slot) {
    // Moved out first: its callbacks and items let go of their own handles
    // when they die, which may drop other slots.
    std::unique_ptr<TweenState> dead = std::move(slots_[slot].parked);
    slots_[slot].where = Where::Free;
    free_.push_back(slot);
    dead.reset();
}

void TweenPool::leaveWalk(TweenState&& s) {
    Slot& e = slots_[s.slot];
    if (e.refs > 0) {
        e.where = Where::Parked;
        e.parked = std::make_unique<TweenState>(std::move(s));
        return;
    }
    // The local outlives the lines below, so the slot is already free when the state's callbacks
    // and items let go of their handles.
    TweenState dead = std::move(s);
    e.where = Where::Free;
    free_.push_back(dead.slot);
}

std::vector<TweenState>& TweenPool::walked() {
    for (auto& s : queued_) {
        slots_[s.slot].where = Where::Walked;
        slots_[s.slot].index = static_cast<uint32_t>(walked_.size());
        walked_.push_back(std::move(s));
    }
    queued_.clear();
    return walked_;
}

void TweenPool::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < walked_.size(); ++i) {
        TweenState& s = walked_[i];
        if (s.killed || s.inSequence) {
            leaveWalk(std::move(s));
            continue;
        }
        // Survivors close up in order: with the middle one of three killed, the third moves to
        // index 1 and its slot is told so before the tail is erased.
        if (kept != i) walked_[kept] = std::move(s);
        slots_[walked_[kept].slot].index = static_cast<uint32_t>(kept);
        ++kept;
    }
    walked_.erase(walked_.begin() + static_cast<std::ptrdiff_t>(kept), walked_.end());
}

void TweenPool::parkAll() {
    // Taken out first: dropping one may let go of handles to others.
    std::vector<TweenState> all = std::move(walked_);
    walked_.clear();
    for (auto& s : queued_)
        all.push_back(std::move(s));
    queued_.clear();
    for (auto& s : all)
        leaveWalk(std::move(s));
}

std::vector<Tween> TweenPool::handles() {
    std::vector<Tween> out;
    out.reserve(walked_.size() + queued_.size());
    auto add = [&](const TweenState& s) {
        // Each adopted handle releases one hold when it dies, so it needs one of its own, taken
        // here.
        retain(s.slot);
        out.push_back(Tween::adopt(s.slot));
    };
    for (auto& s : walked_)
        add(s);
    for (auto& s : queued_)
        add(s);
    return out;
}

} // namespace ls

#include "platform/tween/tween_pool.h"

namespace ls {

TweenPool& TweenPool::instance() {
    // Never destroyed: handles in static objects may let go after exit starts.
    static TweenPool* pool = new TweenPool;
    return *pool;
}

uint32_t TweenPool::create() {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = used_++;
        if ((slot >> kBits) >= blocks_.size()) blocks_.push_back(std::make_unique<Block>());
    }
    Block& b = block(slot);
    b.refs[slot & kMask] = 1;
    b.states[slot & kMask].extra = &b.extras[slot & kMask];
    return slot;
}

void TweenPool::release(uint32_t slot) {
    Block& b = block(slot);
    if (--b.refs[slot & kMask] > 0) return;
    // Moved out first: the callbacks and items let go of their own handles
    // when these die, which may release (or create) other slots.
    TweenExtra extra = std::move(b.extras[slot & kMask]);
    b.extras[slot & kMask] = TweenExtra{};
    b.states[slot & kMask] = TweenState{};
    free_.push_back(slot);
}

} // namespace ls

// Internal: every tween's state by value, in blocks that never move, reached
// by the slot number a Tween handle holds. A slot lives while a handle to it
// does (the manager's list, a sequence's items, the game's handles) and is
// then reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/tween_state.h"

namespace ls {

class TweenPool {
public:
    // The one pool; it outlives every handle, the ones in static objects too.
    static TweenPool& instance();

    // A fresh state held once; slot 0 is never given out (the empty handle).
    uint32_t create();
    void retain(uint32_t slot) { block(slot).refs[slot & kMask]++; }
    void release(uint32_t slot);

    TweenState& operator[](uint32_t slot) { return block(slot).states[slot & kMask]; }

private:
    static constexpr uint32_t kBits = 8, kSize = 1u << kBits, kMask = kSize - 1;
    struct Block {
        TweenState states[kSize];
        TweenExtra extras[kSize];
        uint32_t refs[kSize] = {};
    };
    Block& block(uint32_t slot) { return *blocks_[slot >> kBits]; }

    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<uint32_t> free_;
    uint32_t used_ = 1;
};

} // namespace ls

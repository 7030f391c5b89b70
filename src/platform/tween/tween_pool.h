// Internal: every tween's state by value. The ones the manager steps lie in
// one dense array in the order they were made; a Tween handle holds a slot
// number that finds its state wherever it is. A state made since the last
// walk waits in a queue that never moves (so callbacks may make tweens while
// the array is walked), and one that stopped while handles still hold it is
// parked on its own until the last handle lets go.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/tween/tween_state.h"

namespace ls {

class TweenPool {
public:
    // The one pool; it outlives every handle, the ones in static objects too.
    static TweenPool& instance();

    // A fresh state held once; `stepped` ones join the walk, the others are
    // parked at once. Slot 0 is never given out (the empty handle).
    uint32_t create(bool stepped);
    void retain(uint32_t slot) { slots_[slot].refs++; }
    void release(uint32_t slot);
    TweenState& operator[](uint32_t slot);

    // The walk: states made since the last one join the end of the array,
    // which then holds still until compact().
    std::vector<TweenState>& walked();
    // Parks (or drops, when nothing holds them) the killed states and those
    // driven by a sequence, keeping the others' order.
    void compact();
    // Everything stepped stops being stepped (the manager is going).
    void parkAll();

    // Handles to every stepped state, in the order they step.
    std::vector<Tween> handles();

private:
    enum class Where : uint8_t { Free, Walked, Queued, Parked };
    struct Slot {
        uint32_t refs = 0;
        Where where = Where::Free;
        uint32_t index = 0; // in walked_ or queued_
        std::unique_ptr<TweenState> parked;
    };
    // Moves the state out of the walk: parked if held, else dropped.
    void leaveWalk(TweenState&& s);
    void drop(uint32_t slot);

    std::vector<TweenState> walked_;
    std::deque<TweenState> queued_;
    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<uint32_t> free_;
};

} // namespace ls

/*
 * Keeps posted calls unsorted and searches for the earliest one on each turn of run().
 */
#include "platform/services/service_queue.h"

#include <algorithm>

namespace ls {

void ServiceQueue::after(double delaySeconds, std::function<void()> fn) {
    calls_.push_back({now_ + std::max(0.0, delaySeconds), seq_++, std::move(fn)});
}

void ServiceQueue::run(double now) {
    now_ = now;
    for (;;) {
        auto it = std::min_element(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) {
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
        // The tolerance absorbs rounding: a call due at 0.1 + 0.2, slightly above 0.3, still runs
        // at 0.3.
        if (it == calls_.end() || it->due > now_ + 1e-9) return;
        // Taken out of the list before it runs, as fn may post or clear calls and so invalidate
        // the iterator.
        auto fn = std::move(it->fn);
        calls_.erase(it);
        fn();
    }
}

} // namespace ls

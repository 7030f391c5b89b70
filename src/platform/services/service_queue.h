// ServiceQueue: the simulated services' answers, delivered on the main
// thread once their delay has passed on the engine clock. Due calls run in
// order of due time, then of posting.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ls {

class ServiceQueue {
public:
    // Runs `fn` at the first run() at or after now() + delaySeconds.
    void after(double delaySeconds, std::function<void()> fn);
    // Runs every call due at `now`, including ones posted meanwhile that are due.
    void run(double now);
    double now() const { return now_; }
    size_t pending() const { return calls_.size(); }
    void clear() { calls_.clear(); }

private:
    struct Call {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    double now_ = 0;
    uint64_t seq_ = 0;
};

} // namespace ls

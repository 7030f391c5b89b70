// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Door::open() {
//       co_await wait(0.5f);       // game clock
//       co_await nextFrame();
//       co_await nextPhysicsStep();
//       co_await *asyncOp;         // an AsyncOperation, until done
//       co_await other();          // a nested routine, until it ends
//   }
//
// A routine belongs to the object whose behaviour started it; the scheduler
// destroys its frame, without resuming it, when that object is destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace ls {

class AsyncOperation;

// What the innermost running routine of a chain is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, PhysicsStep, Operation, Done };
    Kind kind = Kind::None;
    double until = 0;                   // game time, for Seconds
    uint64_t frame = 0;                 // frame it was requested in, for Frame
    uint64_t step = 0;                  // physics step count, for PhysicsStep
    std::shared_ptr<AsyncOperation> op; // for Operation
    std::coroutine_handle<> leaf;       // the coroutine to resume
};

class Routine {
public:
    struct promise_type {
        RoutineWait* wait = nullptr;          // shared by the whole chain
        std::coroutine_handle<> continuation; // parent routine, if nested
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.wait) p.wait->kind = RoutineWait::Kind::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        auto& cp = h_.promise();
        cp.continuation = parent;
        cp.wait = parent.promise().wait;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies a started routine, for stopRoutine. Zero is never a routine.
using RoutineHandle = uint64_t;

namespace detail {
struct WaitAwaiter {
    RoutineWait request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        RoutineWait* w = h.promise().wait;
        request.leaf = h;
        *w = request;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

detail::WaitAwaiter wait(float seconds);
detail::WaitAwaiter nextFrame();
detail::WaitAwaiter nextPhysicsStep();

} // namespace ls

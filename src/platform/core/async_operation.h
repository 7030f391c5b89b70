// AsyncOperation: a piece of work that finishes over several frames (a scene
// load). progress runs 0…0.9 while loading, holds at 0.9 while activation is
// held back, and is 1 once done.
#pragma once

#include <memory>

#include "platform/core/routine.h"

namespace ls {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

protected:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

inline detail::WaitAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Operation;
    w.op = op;
    return detail::WaitAwaiter{w};
}

} // namespace ls

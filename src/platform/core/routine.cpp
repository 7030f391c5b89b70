/*
 * Builds the awaiters that a routine can co_await, each stamped with the clock or counter value at
 * the moment of the call, so the wait is measured from there.
 */
#include "platform/core/routine.h"

#include "platform/core/engine_context.h"

namespace ls {

detail::WaitAwaiter wait(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = context().time.time + static_cast<double>(seconds);
    return {w};
}

detail::WaitAwaiter nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    w.frame = context().time.frameCount;
    return {w};
}

detail::WaitAwaiter nextPhysicsStep() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::PhysicsStep;
    w.step = context().time.physicsSteps;
    return {w};
}

} // namespace ls

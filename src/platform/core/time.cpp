/*
 * Reads and sets the clock kept in the engine context. Inside a physics step deltaTime and time
 * switch to the fixed values, so code that runs there sees the step's own clock.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine_context.h"

namespace ls::Time {
TimeState& state() {
    return context().time;
}
float deltaTime() {
    return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime;
}
float unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float fixedDeltaTime() {
    return state().fixedDeltaTime;
}
float timeScale() {
    return state().timeScale;
}
void setTimeScale(float s) {
    state().timeScale = s < 0 ? 0 : s;
}
double time() {
    return state().inFixedStep ? state().fixedTime : state().time;
}
double fixedTime() {
    return state().fixedTime;
}
uint64_t frameCount() {
    return state().frameCount;
}
int targetFrameRate() {
    return state().targetFrameRate;
}
void setTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}
// With a cap of 30, a target of 60 or -1 gives 30 and a target of 20 stays 20.
int pacedFrameRate() {
    int target = state().targetFrameRate, cap = state().frameRateCap;
    if (cap <= 0) return target;
    return target > 0 ? std::min(target, cap) : cap;
}
} // namespace ls::Time

// Game time. deltaTime is scaled by timeScale; the physics step is fixed.
#pragma once

#include <cstdint>

namespace ls {

struct TimeState {
    float deltaTime = 0;         // seconds, scaled
    float unscaledDeltaTime = 0; // seconds
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // caps the physics catch-up of one frame
    float timeScale = 1;
    double time = 0;         // game clock, seconds since start
    double unscaledTime = 0; // wall-clock-like, seconds since start
    double fixedTime = 0;    // game time of the last physics step
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
    int targetFrameRate = -1; // -1: the platform default (vsync or 60)
    int frameRateCap = 0;     // the player's battery saver (0: none); wins over the target
    bool inFixedStep = false;
    // The player's pause (focus lost, Escape): the game clock, physics and
    // behaviour hooks hold; engine UI and services run on. Not timeScale,
    // which game code sets for its own reasons.
    bool paused = false;
};

// Static access to the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float s);
double time();
double fixedTime();
uint64_t frameCount();
int targetFrameRate();
void setTargetFrameRate(int fps);
// The rate the window paces frames at: the target under the player's cap
// (-1: the platform default).
int pacedFrameRate();
TimeState& state();
} // namespace Time

} // namespace ls

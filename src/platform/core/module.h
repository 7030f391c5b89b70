// Engine modules (physics, UI, tweens, audio, rendering, services) plug into
// the frame at fixed phases. The core never knows which modules exist.
#pragma once

namespace ls {

enum class FramePhase {
    Input,        // 1: this frame's input state is filled
    Ui,           // 2: pointer events to buttons, joysticks, fields
    PhysicsStep,  // 3: once per fixed step, after fixedUpdate: the world step and contacts
    PointerHooks, // 4: press, release and leave on colliders
    Animate,      // 7: tweens, animators, audio
    Render,       // 9: 3D, canvases, overlays
    EndOfFrame,   // 10: after deferred destroys
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::EndOfFrame) + 1;

constexpr unsigned phaseBit(FramePhase p) {
    return 1u << static_cast<unsigned>(p);
}

class Module {
public:
    virtual ~Module() = default;
    virtual void run(FramePhase phase) = 0;
    // The phases run() has work in (phaseBit of each): the frame calls it in
    // no other. Asked when the module list changes.
    virtual unsigned phases() const { return ~0u; }
    // Called before a scene's objects are destroyed by a scene load, and
    // after a new scene becomes active.
    virtual void sceneUnloading() {}
    virtual void sceneActivated() {}
};

} // namespace ls

// SdlInputSource: desktop and touch events become the frame's input state.
// The left mouse button or the first finger is the primary pointer (mouse
// events synthesised from touches are ignored, so a tap counts once); keys
// go by lower-case name ("a", "left", "escape", "return", "f11"...); arrow
// keys and WASD push the on-screen joystick unless a script drives it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;

namespace ls {

struct InputState;

class SdlInputSource {
public:
    SdlInputSource() = default;
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    // What the window must do after the events of a frame.
    struct Requests {
        bool quit = false;
        bool toggleFullscreen = false;
        bool resized = false;
    };

    // `windowSize` in event units, `pixelSize` the drawable size: pointer
    // positions come out in pixels with the origin at the bottom-left.
    void setSizes(Vec2 windowSize, Vec2 pixelSize) {
        windowSize_ = windowSize;
        pixelSize_ = pixelSize;
    }
    void handle(const SDL_Event& e, InputState& in, Requests& req);
    // Off: focus, minimise and background events are not passed on.
    void setFollowFocus(bool on) { followFocus_ = on; }
    // Stick push from the held keys (after the frame's events).
    void updateStick(InputState& in) const;
    // Drains SDL's queue into `in`.
    Requests poll(InputState& in);

    // The input name of an SDL key code ("left", "a", "f11"...).
    static std::string keyName(int32_t sdlKeycode);
    // The input name of a controller button ("gamepad south"...), "" for
    // buttons the game does not use.
    static std::string padButtonName(int sdlButton);
    // A stick axis below this (of −1…1) is at rest.
    static constexpr float kStickDeadZone = 0.2f;
    // Controllers open now.
    int padCount() const { return static_cast<int>(pads_.size()); }

private:
    Vec2 toPixels(float x, float y) const;
    void padAdded(int deviceIndex);
    void padRemoved(int32_t instanceId, InputState& in);
    Vec2 windowSize_{540, 960};
    Vec2 pixelSize_{540, 960};
    int64_t finger_ = -1; // the finger that is the primary pointer, or -1
    bool followFocus_ = true;
    std::vector<std::pair<int32_t, void*>> pads_; // instance id, SDL_GameController
    Vec2 padStick_{0, 0};
};

} // namespace ls

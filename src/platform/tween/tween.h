// Tween: a handle to a running tween (a move, rotation, jump, path or
// sequence), made by the functions of tweens.h. Handles are cheap to copy (a
// slot number and a count); a handle to a killed or finished tween is inert
// and every call on it does nothing.
//
//   tween = Tweens::move(transform(), target, 1.5f).setEase(Ease::OutQuad)
//               .onComplete([this] { landed(); });
//
// Tweens advance at FramePhase::Animate on the game clock. A tween dies with
// its target transform (and with its link object, if one is set): it then
// stops where it is and none of its callbacks run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace ls {

struct TweenState;
class Component;
class Object;

class Tween {
public:
    Tween() = default;
    // Takes over the one hold TweenPool::create gave on `slot`.
    static Tween adopt(uint32_t slot);
    Tween(const Tween& o);
    Tween(Tween&& o) noexcept : slot_(o.slot_) { o.slot_ = 0; }
    Tween& operator=(const Tween& o);
    Tween& operator=(Tween&& o) noexcept;
    ~Tween();

    // Not killed (a finished keep-alive tween stays active).
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds of one play after the delay (for a speed-based move, known once
    // it starts).
    float duration() const;
    // Seconds played since the (re)start, the delay included.
    float elapsed() const;

    Tween& setEase(Ease ease);
    // In the standard numbered order; out of range logs one error line and
    // gives Linear.
    Tween& setEase(int number);
    Tween& setDelay(float seconds);
    // The duration given at creation becomes a speed in units per second:
    // the duration is distance ÷ speed, measured when the tween starts.
    Tween& setSpeedBased(bool on = true);
    // Kept after completion so it can be restarted (and changed).
    Tween& setKeepAlive(bool on = true);
    // Dies with `object` as well as with its target.
    Tween& setLink(const Object& object);
    Tween& onComplete(std::function<void()> callback);
    // Calls the reflected operation `method` of `target` when complete.
    Tween& onComplete(Component& target, const std::string& method);

    Tween& play();
    Tween& pause();
    // Back to the beginning, playing; with the delay waited again unless
    // `includeDelay` is false. Start values stay as captured.
    Tween& restart(bool includeDelay = true);
    // A new end (a position, or Euler angles for rotations). With
    // `snapStartValue` the start becomes the target's current value.
    Tween& changeEndValue(const Vec3& end, bool snapStartValue = false);
    // Stops it for good; with `complete` it first jumps to its end and calls
    // back.
    void kill(bool complete = false);

    TweenState* state() const;
    uint32_t slot() const { return slot_; }

private:
    uint32_t slot_ = 0; // in TweenPool; 0 for none
};

} // namespace ls

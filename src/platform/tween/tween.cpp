/*
 * Implements the handle through which callers set up and control a tween. The handle holds only a
 * pointer to a TweenState, so copies of it steer the same tween, and a handle without a state
 * ignores calls and reports zero or false. Most setters just record values; restart(),
 * changeEndValue() and kill() also call TweenManager to capture start values, apply them or
 * advance time. Some settings depend on whether the tween has started, as its start values and
 * length may then be fixed.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_state.h"

namespace ls {
namespace {

using Kind = TweenState::Kind;

// Rewinds a sequence's timeline so every item plays again.
void rewindItems(TweenState& s) {
    for (auto& item : s.items) {
        item.done = false;
        if (item.tween) {
            item.tween->complete = false;
            item.tween->position = 0;
            // An item may itself be a sequence, whose own items need rewinding too.
            rewindItems(*item.tween);
        }
    }
}

} // namespace

bool Tween::isActive() const {
    return s_ && !s_->killed && TweenManager::targetsAlive(*s_);
}
bool Tween::isPlaying() const {
    return isActive() && s_->playing && !s_->complete;
}
bool Tween::isComplete() const {
    return s_ && s_->complete;
}
float Tween::duration() const {
    return s_ ? s_->duration : 0;
}
// Includes the delay, unlike duration(): with a delay of 1 and a duration of 2, the end lies at 3.
float Tween::elapsed() const {
    return s_ ? s_->position : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}

Tween& Tween::setEase(int number) {
    Ease e = Ease::Linear;
    // A failed lookup leaves `e` untouched, so the tween gets Linear.
    if (!easeFromNumber(number, e))
        Log::error("tween: ease " + std::to_string(number) + " is out of range (0 to " +
                   std::to_string(kEaseCount - 1) + "); using Linear");
    return setEase(e);
}

Tween& Tween::setDelay(float seconds) {
    if (s_) s_->delay = seconds > 0 ? seconds : 0; // also rejects NaN
    return *this;
}

// Reinterprets the duration given at creation as units per second, and keeps it in `speed` so that
// switching off can restore it. Repeating the current setting must do nothing: once a sequence has
// measured the tween, its duration is a time, and copying it again would corrupt the speed.
Tween& Tween::setSpeedBased(bool on) {
    if (!s_ || s_->speedBased == on || s_->started) return *this;
    s_->speedBased = on;
    if (on) {
        s_->speed = s_->duration;
        if (!(s_->speed > 0))
            Log::error("tween: a speed-based tween needs a speed above 0 units/s; it ends at once");
    } else {
        s_->duration = s_->speed;
    }
    return *this;
}

Tween& Tween::setKeepAlive(bool on) {
    if (s_) s_->keepAlive = on;
    return *this;
}

Tween& Tween::setLink(const Object& object) {
    if (s_) {
        s_->link = Ref<Object>(const_cast<Object*>(&object));
        s_->hasLink = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (s_) s_->onComplete = std::move(callback);
    return *this;
}

// The method name is checked now, so a wrong one is logged at setup and the tween still plays.
// This is stored apart from the function callback; setting one does not replace the other.
Tween& Tween::onComplete(Component& target, const std::string& method) {
    if (!s_) return *this;
    if (!target.typeInfo() || !target.typeInfo()->method(method)) {
        Log::error("tween: " + target.gameObject().path() + ": " + target.typeName() +
                   " has no operation '" + method + "' to call on completion");
        return *this;
    }
    s_->callTarget = Ref<Component>(&target);
    s_->callMethod = method;
    return *this;
}

Tween& Tween::play() {
    // A finished tween stays finished; restart() is the way to play it again.
    if (s_ && !s_->complete) s_->playing = true;
    return *this;
}

Tween& Tween::pause() {
    if (s_) s_->playing = false;
    return *this;
}

Tween& Tween::restart(bool includeDelay) {
    if (!s_ || s_->killed) return *this;
    // Position counts from the start of the delay, so skipping a delay of 1 means starting at 1.
    s_->position = includeDelay ? 0 : s_->delay;
    s_->complete = false;
    s_->playing = true;
    rewindItems(*s_);
    // Puts the target back at its start value at once. Before the first start there is no captured
    // value to put back, and a sequence has none of its own.
    if (s_->started && s_->kind != Kind::Sequence) TweenManager::apply(*s_, 0);
    return *this;
}

Tween& Tween::changeEndValue(const Vec3& end, bool snapStartValue) {
    if (!s_ || s_->killed) return *this;
    TweenState& s = *s_;
    switch (s.kind) {
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Jump:
    case Kind::Rotate:
    case Kind::LocalRotate:
        break;
    default:
        Log::error("tween: only moves, jumps and rotations can change their end value");
        return *this;
    }
    s.to = end;
    if (snapStartValue) {
        // The new end is put back after the capture, so whatever startValues() does to `to` cannot
        // replace it.
        Vec3 keep = s.to;
        TweenManager::startValues(s); // captures the current value as the start
        s.to = keep;
    } else if (s.started) {
        s.qTo = quatFromEuler(end);
        // Keeps the speed and changes the time: at 4 units/s, moving the end from 10 to 20 units
        // away turns 2.5 seconds into 5.
        if (s.speedBased && s.speed > 0) s.duration = glm::length(s.to - s.from) / s.speed;
    }
    return *this;
}

void Tween::kill(bool complete) {
    if (!s_ || s_->killed) return;
    TweenState& s = *s_;
    if (complete && !s.complete && TweenManager::targetsAlive(s)) {
        if (!s.started) TweenManager::startValues(s);
        // Runs the rest of the timeline in one go, callbacks included.
        s.playing = true;
        // Without this, the step below could fall short, as it allows for the duration only. The
        // extra second carries it past the end despite rounding: duration 2 at position 0.5 steps
        // by 2.5.
        s.delay = 0;
        TweenManager::step(s, s.duration - s.position + 1.0f);
    }
    // Set for good, whether or not the tween was completed first: restart() and changeEndValue()
    // ignore a killed tween.
    s.killed = true;
}

} // namespace ls

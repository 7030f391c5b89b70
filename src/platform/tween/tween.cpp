/*
 * Gives handles shared ownership of a pool slot and turns calls on them into changes of the state
 * in that slot. Copies hold the same state, so a setting made through one shows in all. Setters
 * mostly store values that the tween manager reads on a later step; restart, changeEndValue and a
 * completing kill can also call into the manager at once. Killing marks the state, and the pool
 * takes it out of the walk later.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_state.h"

namespace ls {
namespace {

using Kind = TweenState::Kind;

// Rewinds a sequence's timeline so every item plays again.
void rewindItems(TweenState& s) {
    // Start values stay captured, since `started` is left set. The recursion rewinds nested
    // sequences; a plain tween has no items, so it ends there.
    for (auto& item : s.extra->items) {
        item.done = false;
        if (TweenState* c = item.tween.state()) {
            c->complete = false;
            c->position = 0;
            rewindItems(*c);
        }
    }
}

} // namespace

Tween Tween::adopt(uint32_t slot) {
    Tween t;
    t.slot_ = slot;
    return t;
}

Tween::Tween(const Tween& o) : slot_(o.slot_) {
    if (slot_) TweenPool::instance().retain(slot_);
}

Tween& Tween::operator=(const Tween& o) {
    // The new hold comes first: assigning a handle to itself while it has the last hold could
    // otherwise drop the state it is about to keep.
    if (o.slot_) TweenPool::instance().retain(o.slot_);
    uint32_t old = slot_;
    slot_ = o.slot_;
    if (old) TweenPool::instance().release(old);
    return *this;
}

Tween& Tween::operator=(Tween&& o) noexcept {
    if (this == &o) return *this;
    uint32_t old = slot_;
    slot_ = o.slot_;
    o.slot_ = 0;
    if (old) TweenPool::instance().release(old);
    return *this;
}

Tween::~Tween() {
    if (slot_) TweenPool::instance().release(slot_);
}

// Looked up afresh by each call because the pool moves states as it grows and compacts; don't keep
// the pointer across those.
TweenState* Tween::state() const {
    return slot_ ? &TweenPool::instance()[slot_] : nullptr;
}

bool Tween::isActive() const {
    TweenState* st = state();
    // A tween whose target died is marked killed only at its next step, so the target is checked
    // here too.
    return st && !st->killed && TweenManager::targetsAlive(*st);
}
bool Tween::isPlaying() const {
    TweenState* st = state();
    return isActive() && st->playing && !st->complete;
}
bool Tween::isComplete() const {
    TweenState* st = state();
    return st && st->complete;
}
float Tween::duration() const {
    TweenState* st = state();
    return st ? st->duration : 0;
}
float Tween::elapsed() const {
    TweenState* st = state();
    return st ? st->position : 0;
}

Tween& Tween::setEase(Ease ease) {
    TweenState* st = state();
    if (st) st->ease = ease;
    return *this;
}

Tween& Tween::setEase(int number) {
    Ease e = Ease::Linear;
    if (!easeFromNumber(number, e))
        Log::error("tween: ease " + std::to_string(number) + " is out of range (0 to " +
                   std::to_string(kEaseCount - 1) + "); using Linear");
    return setEase(e);
}

Tween& Tween::setDelay(float seconds) {
    TweenState* st = state();
    if (st) st->delay = seconds > 0 ? seconds : 0; // also rejects NaN
    return *this;
}

Tween& Tween::setSpeedBased(bool on) {
    TweenState* st = state();
    // An unchanged setting must return early: once a sequence has measured the tween, a second
    // call would take the measured seconds for the speed. A duration of 5 becomes 5 units/s, and a
    // 10-unit move then lasts 2 s.
    if (!st || st->speedBased == on || st->started) return *this;
    st->speedBased = on;
    if (on) {
        st->speed = st->duration;
        if (!(st->speed > 0))
            Log::error("tween: a speed-based tween needs a speed above 0 units/s; it ends at once");
    } else {
        st->duration = st->speed;
    }
    return *this;
}

Tween& Tween::setKeepAlive(bool on) {
    TweenState* st = state();
    if (st) st->keepAlive = on;
    return *this;
}

Tween& Tween::setLink(const Object& object) {
    TweenState* st = state();
    if (st) {
        st->link = Ref<Object>(const_cast<Object*>(&object));
        st->hasLink = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    TweenState* st = state();
    if (st) st->extra->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(Component& target, const std::string& method) {
    TweenState* st = state();
    if (!st) return *this;
    if (!target.typeInfo() || !target.typeInfo()->method(method)) {
        Log::error("tween: " + target.gameObject().path() + ": " + target.typeName() +
                   " has no operation '" + method + "' to call on completion");
        return *this;
    }
    // Kept apart from the function callback: with both set, the function runs first, then this
    // method if its component still lives.
    st->extra->callTarget = Ref<Component>(&target);
    st->extra->callMethod = method;
    return *this;
}

Tween& Tween::play() {
    TweenState* st = state();
    if (st && !st->complete) st->playing = true;
    return *this;
}

Tween& Tween::pause() {
    TweenState* st = state();
    if (st) st->playing = false;
    return *this;
}

Tween& Tween::restart(bool includeDelay) {
    TweenState* st = state();
    if (!st || st->killed) return *this;
    // Position counts the delay, so with a delay of 2, starting at 2 puts the play time at 0.
    st->position = includeDelay ? 0 : st->delay;
    st->complete = false;
    st->playing = true;
    rewindItems(*st);
    if (st->started && st->kind != Kind::Sequence) TweenManager::apply(*st, 0);
    return *this;
}

Tween& Tween::changeEndValue(const Vec3& end, bool snapStartValue) {
    TweenState* st = state();
    if (!st || st->killed) return *this;
    TweenState& s = *st;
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
        Vec3 keep = s.to;
        TweenManager::startValues(s); // captures the current value as the start
        s.to = keep;
    } else if (s.started) {
        // startValues worked this out from the old end and won't run again by itself, so a
        // rotation under way needs it renewed.
        s.qTo = quatFromEuler(end);
        if (s.speedBased && s.speed > 0) s.duration = glm::length(s.to - s.from) / s.speed;
    }
    return *this;
}

void Tween::kill(bool complete) {
    TweenState* st = state();
    if (!st || st->killed) return;
    TweenState& s = *st;
    if (complete && !s.complete && TweenManager::targetsAlive(s)) {
        // Until this measures a speed-based tween, its duration still holds the speed, and the
        // step length below depends on it.
        if (!s.started) TweenManager::startValues(s);
        // Runs the rest of the timeline in one go, callbacks included.
        s.playing = true;
        // With the delay gone, the step lands 1 s past the end however much was played: duration 3
        // at position 2 steps by 2 to reach 4.
        s.delay = 0;
        TweenManager::step(s, s.duration - s.position + 1.0f);
    }
    s.killed = true;
}

} // namespace ls

/*
 * Lays tweens and callbacks on a timeline by storing each with its start time in the shared state.
 * Two values steer the layout: duration, the end of everything so far, where appends go, and
 * lastStart, where joins go. With spans of 2 and 3, append then join puts both at 0 and makes the
 * duration 3, so the next append starts at 3.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_state.h"

namespace ls {

void Sequence::add(float at, Tween tween) {
    TweenState* c = tween.state();
    if (!s_ || !c) return;
    // Adding a sequence to itself would make a state that owns itself and that rewinding would
    // recurse through without end.
    if (c == s_.get() || c->inSequence || c->started) {
        Log::error("tween: a tween can join one sequence only, before it has started");
        return;
    }
    c->inSequence = true;
    if (c->speedBased) {
        // Its length must be known to lay out the timeline: measure it now.
        TweenManager::startValues(*c);
        // Measuring is not playing: the tween must still count as not started, which restart() and
        // setSpeedBased() test.
        c->started = false;
    }
    s_->items.push_back({tween.shared(), {}, at, false});
    s_->lastStart = at;
    // An item that ends earlier never shortens the timeline. The span is read here, so set
    // anything that affects it before adding the tween.
    s_->duration = std::max(s_->duration, at + c->span());
}

Sequence& Sequence::append(Tween tween) {
    if (s_) add(s_->duration, std::move(tween));
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (s_) add(s_->lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween tween) {
    // Negative times become 0, and so does NaN, because 0 is the first argument of std::max.
    add(std::max(0.0f, atSeconds), std::move(tween));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (s_ && seconds > 0) s_->duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (s_) insertCallback(s_->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    if (!s_) return *this;
    float at = std::max(0.0f, atSeconds);
    // lastStart is left alone, so a later join still pairs with the last tween and not with this
    // callback.
    s_->items.push_back({nullptr, std::move(callback), at, false});
    s_->duration = std::max(s_->duration, at);
    return *this;
}

} // namespace ls

/*
 * Builds a sequence's timeline by recording when each item starts; stepping it is the tween
 * manager's job. Tweens pass through add, which takes only a tween that has not started and marks
 * it as driven by the sequence. The sequence's duration is the running end that the appends read,
 * while lastStart, which join reads, moves only when a tween is added.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_state.h"

namespace ls {

void Sequence::add(float at, Tween tween) {
    TweenState* s = state();
    TweenState* c = tween.state();
    if (!s || !c) return;
    if (c == s || c->inSequence || c->started) {
        Log::error("tween: a tween can join one sequence only, before it has started");
        return;
    }
    c->inSequence = true;
    if (c->speedBased) {
        // Its length must be known to lay out the timeline: measure it now.
        TweenManager::startValues(*c);
        // Measuring set this flag; clearing it makes the sequence capture fresh start values when
        // the item's turn comes, after earlier items may have moved the target.
        c->started = false;
    }
    s->duration = std::max(s->duration, at + c->span());
    s->extra->items.push_back({std::move(tween), {}, at, false});
    s->extra->lastStart = at;
}

Sequence& Sequence::append(Tween tween) {
    if (TweenState* s = state()) add(s->duration, std::move(tween));
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (TweenState* s = state()) add(s->extra->lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween tween) {
    add(std::max(0.0f, atSeconds), std::move(tween));
    return *this;
}

// Moves only the end: a later join still starts with the last tween, not after the gap.
Sequence& Sequence::appendInterval(float seconds) {
    TweenState* s = state();
    if (s && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (TweenState* s = state()) insertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    TweenState* s = state();
    if (!s) return *this;
    float at = std::max(0.0f, atSeconds);
    s->extra->items.push_back({Tween(), std::move(callback), at, false});
    s->duration = std::max(s->duration, at);
    return *this;
}

} // namespace ls

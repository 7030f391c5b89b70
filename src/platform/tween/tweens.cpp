/*
 * Builds tweens by filling in fresh pool states, and kills running ones by object or all at once.
 * Each factory goes through make, which takes a slot from the TweenPool, wraps it in a Tween
 * handle and sets what all kinds share; the factory then adds the fields of its own kind. No start
 * value is read here, only the end and the timing are stored. Both kill functions walk the handles
 * the TweenManager gives and return 0 when there is no manager.
 */
#include "platform/tween/tweens.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_state.h"

namespace ls::Tweens {
namespace {

using Kind = TweenState::Kind;

// The state joins the walk only if a manager exists at this moment. Without one the pool parks it
// at once, and the caller still gets a handle to a valid state.
Tween make(Kind kind, Transform* target, float seconds) {
    Tween t = Tween::adopt(TweenPool::instance().create(TweenManager::instance() != nullptr));
    TweenState* s = t.state();
    s->kind = kind;
    if (target) {
        s->target = Ref<Transform>(target);
        s->hasTarget = true;
    }
    s->duration = seconds > 0 ? seconds : 0; // also rejects NaN
    return t;
}

Tween valueTween(Kind kind, Transform& target, const Vec3& to, float seconds) {
    Tween t = make(kind, &target, seconds);
    t.state()->to = to;
    return t;
}

// The object may be the target Transform, the GameObject owning it, or the link. A sequence also
// matches through its items, at any depth of nesting; callback items have no tween state and are
// passed over.
bool matches(const TweenState& s, const Object& o) {
    const Transform* t = s.target.get();
    if (t && (t == &o || &t->gameObject() == &o)) return true;
    if (s.hasLink && s.link.get() == &o) return true;
    for (auto& item : s.extra->items)
        if (const TweenState* c = item.tween.state(); c && matches(*c, o)) return true;
    return false;
}

} // namespace

Tween move(Transform& target, const Vec3& to, float seconds) {
    return valueTween(Kind::Move, target, to, seconds);
}
Tween localMove(Transform& target, const Vec3& to, float seconds) {
    return valueTween(Kind::LocalMove, target, to, seconds);
}
Tween rotate(Transform& target, const Vec3& eulerDegrees, float seconds) {
    return valueTween(Kind::Rotate, target, eulerDegrees, seconds);
}
Tween localRotate(Transform& target, const Vec3& eulerDegrees, float seconds) {
    return valueTween(Kind::LocalRotate, target, eulerDegrees, seconds);
}

Tween jump(Transform& target, const Vec3& to, float power, int jumps, float seconds) {
    Tween t = make(Kind::Jump, &target, seconds);
    TweenState* s = t.state();
    s->to = to;
    // An infinite or NaN height gives a flat jump, and a count of zero or less becomes one hop.
    s->power = std::isfinite(power) ? power : 0;
    s->jumps = jumps > 0 ? jumps : 1;
    return t;
}

Tween path(Transform& target, std::vector<Vec3> waypoints, float seconds, bool local) {
    Tween t = make(Kind::Path, &target, seconds);
    TweenState* s = t.state();
    s->extra->waypoints = std::move(waypoints);
    s->localPath = local;
    return t;
}

Tween delayedCall(float seconds, std::function<void()> callback) {
    // The whole wait goes into the delay and the duration stays 0, so for 2.5 seconds span() is
    // 2.5 + 0.
    Tween t = make(Kind::Delay, nullptr, 0);
    TweenState* s = t.state();
    s->delay = seconds > 0 ? seconds : 0;
    s->extra->onComplete = std::move(callback);
    return t;
}

Sequence sequence() {
    return Sequence(make(Kind::Sequence, nullptr, 0));
}

int kill(const Object& object, bool complete) {
    auto* m = TweenManager::instance();
    if (!m) return 0;
    int n = 0;
    // Copies: completing one may add or kill others.
    for (auto& t : m->tweens())
        if (TweenState* s = t.state(); !s->killed && !s->inSequence && matches(*s, object)) {
            // Tweens driven by a sequence are skipped above, since matches finds them through the
            // sequence, which is killed and counted as one. The killed flag is read afresh for
            // each handle, so a tween that an earlier completion killed is not counted again.
            Tween(t).kill(complete);
            ++n;
        }
    return n;
}

int killAll() {
    auto* m = TweenManager::instance();
    if (!m) return 0;
    int n = 0;
    for (auto& t : m->tweens())
        if (TweenState* s = t.state(); !s->killed && !s->inSequence) {
            // Only the flag is set, so no completion callback runs from this loop. The state stays
            // in the pool until compact() takes it out of the walk.
            s->killed = true;
            ++n;
        }
    return n;
}

} // namespace ls::Tweens

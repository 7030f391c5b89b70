/*
 * Exposes a path's settings to the level design and keeps one tween for its run, made on the first
 * play and reused by later pauses and resumes.
 */
#include "platform/tween/tween_path.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace ls {

void TweenPath::reflect(Reflector<TweenPath>& r) {
    r.field("waypoints", &TweenPath::waypoints);
    r.field("duration", &TweenPath::duration);
    r.field("ease", &TweenPath::ease);
    r.field("autoPlay", &TweenPath::autoPlay);
    r.field("local", &TweenPath::local);
    r.method("play", &TweenPath::play);
    r.method("pause", &TweenPath::pause);
}

void TweenPath::start() {
    if (autoPlay) play();
}

void TweenPath::play() {
    if (tween_.isActive()) {
        tween_.play();
        return;
    }
    if (tween_.isComplete()) return; // a finished path stays at its end
    if (waypoints.empty()) {
        Log::error(gameObject().path() + ": TweenPath: no waypoints to follow");
        return;
    }
    // Kept alive, the finished tween still counts as active, so a later play takes the first
    // branch, where it changes nothing.
    tween_ = Tweens::path(transform(), waypoints, duration, local).setEase(ease).setKeepAlive();
}

void TweenPath::pause() {
    tween_.pause();
}

LS_COMPONENT_TYPE(TweenPath)

} // namespace ls

/*
 * Moves transforms over time by stepping a list of shared tween states once per Animate phase.
 * advance() calls step() on the states outside sequences; step() adds the frame time, captures
 * start values once the delay has passed, writes the new pose through apply() and calls finish()
 * at the end. A sequence goes to advanceItems() instead, which drives its children from the
 * sequence's own clock. Killing only sets a flag, and advance() erases flagged states after its
 * walk.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/tween/tween_state.h"

namespace ls {
namespace {

TweenManager* current = nullptr;

// Seconds: a tween this close to its end counts as ended.
constexpr float kEndSlack = 1e-4f;

using Kind = TweenState::Kind;

float pathLength(const TweenState& s) {
    return s.lengths.empty() ? 0 : s.lengths.back();
}

// Picks the segment by distance, not by waypoint index, which keeps the pace even over unequal
// segments. With lengths 0, 2, 6 and fraction 0.5, d is 3, the second segment is taken and u is (3
// - 2) / 4 = 0.25. A fraction outside 0 to 1 stops at the path's ends.
Vec3 pointOnPath(const TweenState& s, float fraction) {
    if (s.points.empty()) return Vec3(0);
    float d = std::clamp(fraction, 0.0f, 1.0f) * pathLength(s);
    auto it = std::upper_bound(s.lengths.begin(), s.lengths.end(), d);
    if (it == s.lengths.end()) return s.points.back();
    size_t i = static_cast<size_t>(it - s.lengths.begin()); // first point beyond d, i >= 1
    float seg = s.lengths[i] - s.lengths[i - 1];
    float u = seg > 0 ? (d - s.lengths[i - 1]) / seg : 1.0f;
    return glm::mix(s.points[i - 1], s.points[i], u);
}

void callBack(TweenState& s) {
    // Copies: a callback may restart or change this tween.
    auto cb = s.onComplete;
    Ref<Component> target = s.callTarget;
    std::string method = s.callMethod;
    if (cb) cb();
    // Looked up only after the function has run, so a component that went away during it is
    // skipped.
    if (Component* c = target.get())
        if (const MethodInfo* m = c->typeInfo()->method(method)) m->call(*c, Json());
}

// Drives the items of a sequence at `p` seconds after its delay.
void advanceItems(TweenState& seq, float p) {
    // Size and killed flag are read again on each turn, since a callback run below may change
    // either.
    for (size_t i = 0; i < seq.items.size() && !seq.killed; ++i) {
        auto& item = seq.items[i];
        if (item.done || p + kEndSlack < item.at) continue;
        if (!item.tween) {
            item.done = true;
            auto cb = item.callback;
            if (cb) cb();
            continue;
        }
        TweenState& c = *item.tween;
        // The child's own delay counts from its place in the sequence: with p 3, at 2 and delay
        // 0.5, cp is 0.5, halfway through a one-second child.
        float cp = p - item.at - c.delay;
        if (cp + kEndSlack < 0) continue;
        if (!c.started) TweenManager::startValues(c);
        const bool ends = cp + kEndSlack >= c.duration;
        if (c.kind == Kind::Sequence)
            advanceItems(c, ends ? std::max(cp, c.duration) : cp);
        else
            TweenManager::apply(c,
                                ends || c.duration <= 0 ? 1.0f : std::max(cp, 0.0f) / c.duration);
        c.position = p - item.at;
        if (ends) {
            item.done = true;
            c.complete = true;
            c.playing = false;
            callBack(c);
        }
    }
}

} // namespace

TweenManager::TweenManager() {
    current = this;
}
TweenManager::~TweenManager() {
    // Cleared only if it still points here, so a manager built later stays reachable.
    if (current == this) current = nullptr;
}
TweenManager* TweenManager::instance() {
    return current;
}

void TweenManager::add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(std::move(s));
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](auto& s) { return !s->killed && !s->inSequence; }));
}

void TweenManager::run(FramePhase phase) {
    if (phase == FramePhase::Animate) advance(Time::deltaTime());
}

void TweenManager::sceneUnloading() {
    // A tween with neither target nor link (a delayed call) may call into the
    // scene being unloaded.
    for (auto& s : tweens_)
        if (!s->hasTarget && !s->hasLink && s->kind == Kind::Delay) s->killed = true;
}

void TweenManager::advance(float dt) {
    // Callbacks may add tweens (they start next frame) or kill any tween
    // (they are only marked here); the list is compacted after the walk.
    const size_t n = tweens_.size();
    bool dead = false;
    for (size_t i = 0; i < n; ++i) {
        // The raw pointer stays good when a callback grows the list: the shared pointers move, the
        // state does not.
        TweenState* s = tweens_[i].get();
        if (s->inSequence || !step(*s, dt)) dead = true;
    }
    if (n != tweens_.size()) dead = true; // new ones may have joined sequences
    if (!dead) return;
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenState>& s) { return s->killed || s->inSequence; });
}

// One lost target or link among the items, at any depth, makes the whole sequence count as dead,
// even if that item is already done.
bool TweenManager::targetsAlive(const TweenState& s) {
    if (s.hasTarget && !s.target) return false;
    if (s.items.empty() && !s.hasLink) return true;
    if (s.hasLink && !s.link) return false;
    for (auto& item : s.items)
        if (item.tween && !targetsAlive(*item.tween)) return false;
    return true;
}

bool TweenManager::step(TweenState& s, float dt) {
    if (s.killed) return false;
    // One handle lookup per frame: the target found here is the one moved.
    Transform* target = s.hasTarget ? s.target.get() : nullptr;
    // Tested before the playing flag, so a paused tween also dies with its target, and without a
    // callback.
    if ((s.hasTarget && !target) || ((s.hasLink || !s.items.empty()) && !targetsAlive(s))) {
        s.killed = true;
        return false;
    }
    if (!s.playing || s.complete) return true;
    s.position += dt;
    float p = s.position - s.delay;
    if (p < 0) return true;
    if (!s.started) startValues(s);
    // Frame times summed in floats fall a hair short of round durations.
    const bool ends = p + kEndSlack >= s.duration;
    // With delay 0.5, duration 1.5 and position 1.25, p is 0.75 and the fraction 0.5. A zero
    // duration goes straight to 1.
    if (s.kind == Kind::Sequence)
        advanceItems(s, ends ? std::max(p, s.duration) : p);
    else
        apply(s, ends || s.duration <= 0 ? 1.0f : p / s.duration);
    if (!s.killed && !s.complete && ends) finish(s);
    return !s.killed;
}

void TweenManager::startValues(TweenState& s) {
    s.started = true;
    Transform* t = s.target.get();
    if (!t) return;
    float distance = 0;
    switch (s.kind) {
    case Kind::Move:
    case Kind::Jump:
        s.from = t->position();
        distance = glm::length(s.to - s.from);
        break;
    case Kind::LocalMove:
        s.from = t->localPosition();
        distance = glm::length(s.to - s.from);
        break;
    case Kind::Rotate:
    case Kind::LocalRotate:
        s.qFrom = s.kind == Kind::Rotate ? t->rotation() : t->localRotation();
        s.qTo = quatFromEuler(s.to);
        // The angle of the turn between the two orientations can come out above 180 degrees, while
        // slerp goes the short way: 270 is therefore counted as 90, which at a speed of 45 takes 2
        // seconds.
        distance = glm::degrees(glm::angle(glm::normalize(glm::inverse(s.qFrom) * s.qTo)));
        if (distance > 180) distance = 360 - distance;
        break;
    case Kind::Path:
        s.points.assign(1, s.localPath ? t->localPosition() : t->position());
        s.points.insert(s.points.end(), s.waypoints.begin(), s.waypoints.end());
        s.lengths.assign(1, 0.0f);
        for (size_t i = 1; i < s.points.size(); ++i)
            s.lengths.push_back(s.lengths.back() + glm::length(s.points[i] - s.points[i - 1]));
        distance = pathLength(s);
        break;
    default:
        break;
    }
    // Callers must read the duration after this call, because a speed-based tween gets its real
    // one here: distance 10 at speed 4 gives 2.5 seconds. A speed of zero or less gives 0, which
    // ends the tween at once.
    if (s.speedBased) s.duration = s.speed > 0 ? distance / s.speed : 0;
}

void TweenManager::apply(TweenState& s, float f) {
    if (Transform* t = s.target.get()) applyTo(*t, s, f);
}

void TweenManager::applyTo(Transform& target, TweenState& s, float f) {
    Transform* t = &target;
    float e = evaluateEase(s.ease, f);
    switch (s.kind) {
    case Kind::Move:
        t->setPosition(glm::mix(s.from, s.to, e));
        break;
    case Kind::LocalMove:
        t->setLocalPosition(glm::mix(s.from, s.to, e));
        break;
    case Kind::Rotate:
        t->setRotation(glm::slerp(s.qFrom, s.qTo, e));
        break;
    case Kind::LocalRotate:
        t->setLocalRotation(glm::slerp(s.qFrom, s.qTo, e));
        break;
    case Kind::Jump: {
        Vec3 p = glm::mix(s.from, s.to, e);
        if (f < 1) {
            // The arc follows time, not the ease, so each hop peaks midway.
            float hop = f * static_cast<float>(s.jumps);
            // g runs from 0 to 1 within each hop, and 4g(1 - g) is 1 at its middle. With 2 jumps,
            // f 0.25 gives hop 0.5 and the full power; f 0.125 gives 0.75 of it.
            float g = hop - std::floor(hop);
            p.y += s.power * 4 * g * (1 - g);
        }
        t->setPosition(p);
        break;
    }
    case Kind::Path: {
        Vec3 p = pointOnPath(s, e);
        if (s.localPath)
            t->setLocalPosition(p);
        else
            t->setPosition(p);
        break;
    }
    default:
        break;
    }
}

void TweenManager::finish(TweenState& s) {
    s.complete = true;
    s.playing = false;
    callBack(s);
    // Tested again because the callback may have restarted the tween; one that is no longer
    // complete must stay in the list.
    if (s.complete && !s.keepAlive) s.killed = true;
}

LS_REGISTER_MODULE(700, TweenManager, [](Engine&) { return std::make_unique<TweenManager>(); })

} // namespace ls

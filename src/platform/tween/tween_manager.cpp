#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_state.h"

namespace ls {
namespace {

TweenManager* current = nullptr;

// Seconds: a tween this close to its end counts as ended.
constexpr float kEndSlack = 1e-4f;

using Kind = TweenState::Kind;

float pathLength(const TweenExtra& s) {
    return s.lengths.empty() ? 0 : s.lengths.back();
}

Vec3 pointOnPath(const TweenExtra& s, float fraction) {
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
    auto cb = s.extra->onComplete;
    Ref<Component> target = s.extra->callTarget;
    std::string method = s.extra->callMethod;
    if (cb) cb();
    if (Component* c = target.get())
        if (const MethodInfo* m = c->typeInfo()->method(method)) m->call(*c, Json());
}

// Drives the items of a sequence at `p` seconds after its delay.
void advanceItems(TweenState& seq, float p) {
    auto& items = seq.extra->items;
    for (size_t i = 0; i < items.size() && !seq.killed; ++i) {
        auto& item = items[i];
        if (item.done || p + kEndSlack < item.at) continue;
        if (!item.tween.slot()) {
            item.done = true;
            auto cb = item.callback;
            if (cb) cb();
            continue;
        }
        TweenState& c = *item.tween.state();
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

void applyInline(Transform& target, TweenState& s, float f) {
    Transform* t = &target;
    float e = evaluateEaseInline(s.ease, f);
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
            float g = hop - std::floor(hop);
            p.y += s.power * 4 * g * (1 - g);
        }
        t->setPosition(p);
        break;
    }
    case Kind::Path: {
        Vec3 p = pointOnPath(*s.extra, e);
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

// Most frames of most tweens: a started move, mid-way, with nothing to call
// back. The same arithmetic as the full step, with none of its calls (the
// profile of a walk over many tweens showed each call); false when the full
// step is needed.
[[gnu::always_inline]] inline bool stepMidMove(TweenState& s, float dt) {
    if (s.kind != Kind::Move || !s.started || !s.playing || s.killed || s.complete || s.hasLink)
        return false;
    Transform* target = s.target.get();
    if (!target) return false;
    float position = s.position + dt;
    float p = position - s.delay;
    if (!(p >= 0 && p + kEndSlack < s.duration)) return false;
    s.position = position;
    float e = evaluateEaseInline(s.ease, p / s.duration);
    // glm::mix, written out so it stays inline.
    target->setPosition(s.from * (1 - e) + s.to * e);
    return true;
}

bool stepFull(TweenState& s, float dt) {
    if (s.killed) return false;
    // One handle lookup per frame: the target found here is the one moved.
    Transform* target = s.hasTarget ? s.target.get() : nullptr;
    if ((s.hasTarget && !target) ||
        ((s.hasLink || s.kind == Kind::Sequence) && !TweenManager::targetsAlive(s))) {
        s.killed = true;
        return false;
    }
    if (!s.playing || s.complete) return true;
    s.position += dt;
    float p = s.position - s.delay;
    if (p < 0) return true;
    if (!s.started) TweenManager::startValues(s);
    // Frame times summed in floats fall a hair short of round durations.
    const bool ends = p + kEndSlack >= s.duration;
    if (s.kind == Kind::Sequence)
        advanceItems(s, ends ? std::max(p, s.duration) : p);
    else if (target)
        applyInline(*target, s, ends || s.duration <= 0 ? 1.0f : p / s.duration);
    if (!s.killed && !s.complete && ends) TweenManager::finish(s);
    return !s.killed;
}

} // namespace

TweenManager::TweenManager() {
    current = this;
}
TweenManager::~TweenManager() {
    if (current != this) return;
    current = nullptr;
    // Nothing steps them now; handles still read where they stopped.
    TweenPool::instance().parkAll();
}
TweenManager* TweenManager::instance() {
    return current;
}

std::vector<Tween> TweenManager::tweens() const {
    return TweenPool::instance().handles();
}

size_t TweenManager::activeCount() const {
    auto all = tweens();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const Tween& t) {
        TweenState* s = t.state();
        return !s->killed && !s->inSequence;
    }));
}

void TweenManager::run(FramePhase phase) {
    if (phase == FramePhase::Animate) advance(Time::deltaTime());
}

void TweenManager::sceneUnloading() {
    // A tween with neither target nor link (a delayed call) may call into the
    // scene being unloaded.
    for (auto& t : tweens())
        if (TweenState* s = t.state(); !s->hasTarget && !s->hasLink && s->kind == Kind::Delay)
            s->killed = true;
}

void TweenManager::advance(float dt) {
    // Callbacks may add tweens (they join the walk next frame) or kill any
    // tween (they are only marked here); the array is compacted after the
    // walk, and holds still during it.
    TweenPool& pool = TweenPool::instance();
    bool dead = false;
    for (TweenState& s : pool.walked())
        if (s.inSequence || (!stepMidMove(s, dt) && !stepFull(s, dt))) dead = true;
    if (dead) pool.compact();
}

bool TweenManager::targetsAlive(const TweenState& s) {
    if (s.hasTarget && !s.target) return false;
    if (s.hasLink && !s.link) return false;
    if (s.kind != Kind::Sequence) return true; // only sequences have items
    for (auto& item : s.extra->items)
        if (const TweenState* c = item.tween.state(); c && !targetsAlive(*c)) return false;
    return true;
}

bool TweenManager::step(TweenState& s, float dt) {
    return stepFull(s, dt);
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
        distance = glm::degrees(glm::angle(glm::normalize(glm::inverse(s.qFrom) * s.qTo)));
        if (distance > 180) distance = 360 - distance;
        break;
    case Kind::Path: {
        TweenExtra& x = *s.extra;
        x.points.assign(1, s.localPath ? t->localPosition() : t->position());
        x.points.insert(x.points.end(), x.waypoints.begin(), x.waypoints.end());
        x.lengths.assign(1, 0.0f);
        for (size_t i = 1; i < x.points.size(); ++i)
            x.lengths.push_back(x.lengths.back() + glm::length(x.points[i] - x.points[i - 1]));
        distance = pathLength(x);
        break;
    }
    default:
        break;
    }
    if (s.speedBased) s.duration = s.speed > 0 ? distance / s.speed : 0;
}

void TweenManager::apply(TweenState& s, float f) {
    if (Transform* t = s.target.get()) applyTo(*t, s, f);
}

void TweenManager::applyTo(Transform& target, TweenState& s, float f) {
    applyInline(target, s, f);
}

void TweenManager::finish(TweenState& s) {
    s.complete = true;
    s.playing = false;
    callBack(s);
    // Tested again because the callback may have restarted the tween; one that is no longer
    // complete must stay in the list.
    if (s.complete && !s.keepAlive) s.killed = true;
}

} // namespace ls

#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/camera.h"
#include "platform/core/prefetch.h"
#include "platform/core/time.h"

namespace ls {
namespace {
AnimationSystem* current = nullptr;
}

AnimationSystem::AnimationSystem() {
    current = this;
}
AnimationSystem::~AnimationSystem() {
    if (current == this) current = nullptr;
}
AnimationSystem* AnimationSystem::instance() {
    return current;
}

void AnimationSystem::run(FramePhase phase) {
    if (phase == FramePhase::Animate) advance(Time::deltaTime());
}

namespace {
// A standing humanoid, about two units tall, fits this sphere at its feet
// plus one unit up, scaled with the rig.
bool rigInView(const Frustum& view, const Transform& t) {
    Vec3 s = t.lossyScale();
    float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return view.seesSphere(t.position() + t.up() * scale, 1.5f * scale);
}
} // namespace

void AnimationSystem::advance(float dt) {
    Frustum view{};
    Camera* cam = drawn_ ? Camera::main() : nullptr;
    if (cam) view = cam->frustum();
    walking_ = true;
    clock_ += dt;
    // Ones added during the pass start next frame.
    const size_t n = animators_.items().size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(animators_.items()[i + kPrefetchAhead], 192);
        Animator* a = animators_.items()[i];
        if (!a) continue;
        bool seen = true;
        if (a->cullingMode_ == AnimatorCulling::CullUpdateTransforms)
            seen = drawn_ && (!cam || rigInView(view, a->transform()));
        a->advance(dt, seen);
        if (!drawn_ && a->inSystem_ && !a->dozing_ && a->mayDoze()) doze(*a);
    }
    walking_ = false;
    if (animators_.holes()) animators_.compact();
}

void AnimationSystem::add(Animator& a) {
    if (a.inSystem_) return;
    a.inSystem_ = true;
    animators_.add(&a);
}

void AnimationSystem::remove(Animator& a) {
    if (!a.inSystem_) return;
    if (a.dozing_) {
        undoze(a); // a disabled animator's clock stands from here
        a.inSystem_ = false;
        return;
    }
    if (!animators_.remove(&a)) return;
    a.inSystem_ = false;
    if (!walking_) animators_.compactIfSparse();
}

void AnimationSystem::doze(Animator& a) {
    animators_.remove(&a); // closed after the pass
    dozing_.add(&a);
    a.dozing_ = true;
    a.dozedAt_ = clock_;
}

void AnimationSystem::undoze(Animator& a) {
    a.settle();
    a.dozing_ = false;
    dozing_.remove(&a);
    dozing_.compactIfSparse();
}

void AnimationSystem::wake(Animator& a) {
    undoze(a);
    // Woken during a pass, it is visited from the next one: its clock
    // already holds this frame.
    animators_.add(&a);
}

void AnimationSystem::setDrawn(bool drawn) {
    drawn_ = drawn;
    if (!drawn) return;
    for (Animator* a : std::vector<Animator*>(dozing_.items()))
        if (a) wake(*a);
}

} // namespace ls

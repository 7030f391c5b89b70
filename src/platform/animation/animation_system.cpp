#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
#include "platform/core/camera.h"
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
    auto list = animators_; // an animator may be disabled while the list is walked
    for (auto& r : list) {
        Animator* a = r.get();
        if (!a) continue;
        bool seen = true;
        if (a->cullingMode == AnimatorCulling::CullUpdateTransforms)
            seen = drawn_ && (!cam || rigInView(view, a->transform()));
        a->advance(dt, seen);
    }
}

void AnimationSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), Ref<Animator>(&a)) == animators_.end())
        animators_.emplace_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r == &a; });
}

LS_REGISTER_MODULE(710, AnimationSystem, [](Engine& e) {
    auto s = std::make_unique<AnimationSystem>();
    s->setDrawn(!e.options().headless);
    return s;
})

} // namespace ls

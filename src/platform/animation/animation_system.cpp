#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/app/module_registry.h"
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

void AnimationSystem::advance(float dt) {
    auto list = animators_; // an animator may be disabled while the list is walked
    for (auto& r : list)
        if (Animator* a = r.get()) a->advance(dt);
}

void AnimationSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), Ref<Animator>(&a)) == animators_.end())
        animators_.emplace_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r == &a; });
}

LS_REGISTER_MODULE(710, AnimationSystem,
                   [](Engine&) { return std::make_unique<AnimationSystem>(); })

} // namespace ls

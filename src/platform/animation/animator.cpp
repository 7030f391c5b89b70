/*
 * Runs a state machine over a controller's states and writes the current clip's pose to the rig.
 * Requests by name and transitions that hold both end in enter, which resets the clock and sets up
 * the cross-fade; advance then moves the clock, samples, blends and applies. A dozing animator is
 * not advanced: its time is worked out from the system's clock until settle stores it.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace ls {
namespace {

constexpr float kFadeSeconds = 0.15f;

// Depth-first: of two objects with the same name, the first met in child order wins, even if it
// lies deeper than the other.
Transform* findBelow(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* f = findBelow(*c, name)) return f;
    }
    return nullptr;
}

} // namespace

void Animator::reflect(Reflector<Animator>& r) {
    r.field("controller", &Animator::controller);
    r.property("speed", &Animator::speed, &Animator::setSpeed);
    // Read at load, before the animator is enabled; later changes go
    // through setCullingMode.
    r.field("cullingMode", &Animator::cullingMode_, {"alwaysAnimate", "cullUpdateTransforms"});
    r.method("play", &Animator::play);
}

Animator::~Animator() {
    if (inSystem_)
        if (auto* s = AnimationSystem::instance()) s->remove(*this);
}

void Animator::awake() {
    // A controller already set in code is kept; the asset name is only used when there is none.
    if (!ctrl_ && !controller.empty()) setController(AnimatorController::load(controller));
}

void Animator::onEnable() {
    if (auto* s = AnimationSystem::instance()) s->add(*this);
}

void Animator::onDisable() {
    if (auto* s = AnimationSystem::instance()) s->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    ctrl_ = std::move(c);
    // A fresh copy of the controller's flags, in its order, because transitions refer to them by
    // index.
    params_ = ctrl_ ? ctrl_->parameters : decltype(params_){};
    state_ = -1;
    if (ctrl_ && !ctrl_->states.empty()) enter(ctrl_->defaultState, 0);
}

// Runs once, at the first state entry: the rotations the rig has at that moment become its rest
// pose, and bones added later are not found. Self has no name to search for, so it is bound apart
// from the loop.
void Animator::bind() {
    bound_ = true;
    for (int i = 1; i < kBoneCount; ++i) {
        Transform* t = findBelow(transform(), boneName(static_cast<Bone>(i)));
        if (t) bones_[i] = {Ref<Transform>(t), t->localRotation(), Vec3(0), true};
    }
    bones_[0] = {Ref<Transform>(&transform()), transform().localRotation(), Vec3(0), true};
}

void Animator::setSpeed(float s) {
    settle(); // the time slept so far ran at the old speed
    speed_ = s;
}

void Animator::setCullingMode(AnimatorCulling m) {
    cullingMode_ = m;
    // Only a culled animator may doze. In another mode it must be visited again, or its bones
    // would not be written.
    if (m != AnimatorCulling::CullUpdateTransforms) wake();
}

// Needs a controller and a state of 0 or more, since it indexes the states. Speed 2 on a state of
// speed 0.5 gives 1.
float Animator::rate() const {
    float s = std::isfinite(speed_) ? speed_ : 1;
    return s * ctrl_->states[static_cast<size_t>(state_)].speed;
}

bool Animator::mayDoze() const {
    return cullingMode_ == AnimatorCulling::CullUpdateTransforms && ctrl_ && state_ >= 0 &&
           !checkTransitions_ && fadeLeft_ == 0;
}

// With time_ 1.2 stored at system clock 10, a read at clock 13 and rate 0.5 gives 1.2 + 3 * 0.5 =
// 2.7.
float Animator::stateTime() const {
    if (!dozing_) return time_;
    const AnimationSystem* s = AnimationSystem::instance();
    return s ? time_ + static_cast<float>(s->clock() - dozedAt_) * rate() : time_;
}

void Animator::settle() {
    if (!dozing_) return;
    // The time must be taken before dozedAt_ moves. As both move together, settling twice adds
    // nothing.
    time_ = stateTime();
    if (const AnimationSystem* s = AnimationSystem::instance()) dozedAt_ = s->clock();
}

void Animator::wake() {
    if (!dozing_) return;
    if (auto* s = AnimationSystem::instance()) s->wake(*this);
}

bool Animator::warnOnce(const std::string& key) {
    return warned_.insert(key).second;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return ctrl_ && state_ >= 0 ? ctrl_->states[static_cast<size_t>(state_)].name : none;
}

void Animator::enter(int state, float seconds) {
    wake(); // transitions are looked for on the next visit
    if (!bound_) bind();
    // Fades only from a pose the bones show: with no earlier state, or after culled frames, the
    // new pose is taken at once.
    if (state_ >= 0 && !poseStale_) {
        from_ = last_;
        fadeLeft_ = kFadeSeconds;
    }
    state_ = state;
    time_ = seconds;
    checkTransitions_ = true;
    const AnimationClip* clip = ctrl_->states[static_cast<size_t>(state)].clip;
    const std::pair<Bone, uint32_t> props[] = {{Bone::Knife, kPropKnife},
                                               {Bone::Needle, kPropNeedle}};
    // Both props are set on every entry, so leaving a state also hides the prop it showed.
    for (auto [bone, mask] : props)
        if (Transform* t = bones_[static_cast<size_t>(bone)].t.get())
            t->gameObject().setActive((clip->props & mask) != 0);
}

void Animator::play(const std::string& state) {
    if (ctrl_ && state_ >= 0 && currentState() == state) return; // keeps playing
    playFrom(state, 0);
}

void Animator::playFrom(const std::string& state, float normalizedTime) {
    int i = ctrl_ ? ctrl_->stateIndex(state) : -1;
    if (i < 0) {
        // The prefix keeps a state and a parameter of the same name apart in the shared set, so
        // each gets its own message.
        if (warnOnce("state:" + state))
            Log::error(gameObject().path() + ": Animator" +
                       (ctrl_ ? " '" + ctrl_->name + "'" : "") + " has no state '" + state +
                       "'; staying in '" + currentState() + "'");
        return;
    }
    // A start of 0.5 on a clip of 2 seconds enters at 1 second; NaN and infinity start at 0.
    float t = std::isfinite(normalizedTime) ? normalizedTime : 0;
    enter(i, t * ctrl_->states[static_cast<size_t>(i)].clip->length);
}

void Animator::setBool(const std::string& parameter, bool value) {
    for (auto& [name, v] : params_)
        if (name == parameter) {
            // Setting the value a flag already has neither wakes the animator nor costs a
            // transition check.
            if (v != value) {
                checkTransitions_ = true;
                wake();
            }
            v = value;
            return;
        }
    if (warnOnce("param:" + parameter))
        Log::error(gameObject().path() + ": Animator has no parameter '" + parameter + "'");
}

bool Animator::getBool(const std::string& parameter) const {
    for (auto& [name, v] : params_)
        if (name == parameter) return v;
    return false;
}

void Animator::advance(float dt, bool seen) {
    if (!ctrl_ || state_ < 0) return;
    settle();
    if (checkTransitions_) {
        checkTransitions_ = false; // entering a state sets it again
        // The first transition that holds, in list order, is taken, at most one a visit. A
        // negative from matches any state, and a negative parameter index reads as false.
        for (const auto& tr : ctrl_->transitions) {
            if (tr.to == state_ || (tr.from >= 0 && tr.from != state_)) continue;
            bool holds = true;
            for (auto [index, want] : tr.when)
                holds = holds && (index >= 0 && params_[static_cast<size_t>(index)].second) == want;
            if (holds) {
                enter(tr.to, 0);
                break;
            }
        }
    }
    // Looked up after the transitions, which may have changed the state.
    const AnimatorState& st = ctrl_->states[static_cast<size_t>(state_)];
    float step = dt * rate();
    time_ += step;
    if (!seen && cullingMode_ == AnimatorCulling::CullUpdateTransforms) {
        // Back in view, the bones jump to the pose of the moment.
        fadeLeft_ = 0;
        poseStale_ = true;
        return;
    }
    poseStale_ = false;
    const AnimationClip& clip = *st.clip;
    // At 2.5 seconds a looping clip of 1 second is sampled at 0.5, a non-looping one at 1.
    float t =
        clip.loop && clip.length > 0 ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    Pose pose;
    clip.sample(t, pose);
    if (fadeLeft_ > 0) {
        // The fade runs in clip time: at rate 2 it is over in 0.075 game seconds, at rate 0 it
        // stands still. The absolute value lets it end in reversed playback too. With 0.05 left,
        // the new pose weighs about 0.67.
        fadeLeft_ = std::max(0.0f, fadeLeft_ - std::abs(step));
        pose = blendPoses(from_, pose, 1 - fadeLeft_ / kFadeSeconds);
    }
    last_ = pose;
    apply(pose);
}

void Animator::apply(const Pose& pose) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        BoneBind& b = bones_[i];
        Transform* t = b.t.get();
        if (!t) continue;
        const BonePose& p = pose.bones[i];
        // Self keeps the rotation the game gives it unless a clip turns it.
        if (i != 0 || p.rotation != Quat(1, 0, 0, 0))
            t->setLocalRotation(b.restRotation * p.rotation);
        // Only the change is added: with 0.2 applied and 0.3 wanted the bone moves by 0.1, so what
        // other movers did to the position stays. Adding the whole offset each frame would make it
        // drift.
        if (p.offset != b.applied) t->setLocalPosition(t->localPosition() + p.offset - b.applied);
        b.applied = p.offset;
    }
}

LS_COMPONENT_TYPE(Animator)

} // namespace ls

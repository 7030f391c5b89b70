// Animator: plays the states of a controller asset on the rig beneath its
// object. play(name) switches state (a name already playing keeps going),
// setBool drives the controller's transitions, speed scales playback (0
// freezes the pose). Bones are found by name beneath the object ("Hips",
// "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR", props "Knife" and
// "Needle"); a missing bone is skipped. Clips set each bone's rotation from
// its rest pose and add their offsets to its position, so other movers of
// the same transforms still compose.
//
// With cullingMode cullUpdateTransforms the state machine and clip time
// keep running while the rig is off screen (or nothing is drawn at all, as
// in headless runs), but no bone is written: crowds cost their poses only
// where someone can see them.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace ls {

enum class AnimatorCulling { AlwaysAnimate, CullUpdateTransforms };

class Animator : public Component {
    LS_COMPONENT(Animator)
public:
    static void reflect(Reflector<Animator>& r);

    std::string controller; // asset name in assets/animations

    void play(const std::string& state);
    // From `normalizedTime` (0 = the clip's start) even if already playing.
    void playFrom(const std::string& state, float normalizedTime);
    void setBool(const std::string& parameter, bool value);
    bool getBool(const std::string& parameter) const;
    float speed() const { return speed_; } // playback rate
    void setSpeed(float s);
    AnimatorCulling cullingMode() const { return cullingMode_; }
    void setCullingMode(AnimatorCulling m);
    const std::string& currentState() const;
    float stateTime() const; // seconds into the state's clip

    // A controller given in code instead of by name.
    void setController(std::shared_ptr<const AnimatorController> c);

    ~Animator() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Called by the animation system each frame with game seconds; `seen`
    // says whether the rig may be on screen this frame.
    void advance(float dt, bool seen = true);

private:
    friend class AnimationSystem;
    struct BoneBind {
        Ref<Transform> t;
        Quat restRotation{1, 0, 0, 0};
        Vec3 applied{0}; // the offset added last frame
        bool bound = false;
    };
    void bind();
    void enter(int state, float seconds);
    // Game seconds of the state's clip per second: the speed (1 if it is not
    // a number) times the state's own.
    float rate() const;
    // Whether the animation system may stop visiting it: a culled rig in a
    // run that draws nothing, with no transition to look for or fade.
    bool mayDoze() const;
    // A dozing animator's clock brought up to the system's.
    void settle();
    // Out of the system's dozing list, back to being visited each frame.
    void wake();
    void apply(const Pose& pose);
    bool warnOnce(const std::string& key);

    // What every frame reads comes first, close together: a crowd's
    // animators are visited each frame mostly to move their clocks on.
    std::shared_ptr<const AnimatorController> ctrl_;
    float speed_ = 1;
    AnimatorCulling cullingMode_ = AnimatorCulling::AlwaysAnimate;
    int state_ = -1;
    float time_ = 0;
    float fadeLeft_ = 0;     // seconds of cross-fade left
    bool poseStale_ = false; // last_ is not what the bones show (culled)
    // Transitions can only start to hold after a flag or the state changes.
    bool checkTransitions_ = true;
    std::vector<std::pair<std::string, bool>> params_;
    Pose last_, from_;
    std::array<BoneBind, kBoneCount> bones_{};
    bool bound_ = false;
    bool inSystem_ = false; // in the animation system's list, at systemSlot_
    size_t systemSlot_ = 0;
    // Dozing: in the system's other list, at dozeSlot_, its clock counted
    // from the system's clock at dozedAt_ instead of frame by frame.
    bool dozing_ = false;
    size_t dozeSlot_ = 0;
    double dozedAt_ = 0;
    std::set<std::string> warned_;
};

} // namespace ls

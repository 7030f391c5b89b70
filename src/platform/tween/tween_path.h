// TweenPath: a path-follow tween set up in the level design. The object
// travels from where it stands through `waypoints` over `duration` seconds;
// `play` starts it or resumes it from where `pause` stopped it.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ls {

class TweenPath : public Behaviour {
    LS_COMPONENT(TweenPath)
public:
    static void reflect(Reflector<TweenPath>& r);

    std::vector<Vec3> waypoints; // world positions, or the parent's space with `local`
    float duration = 1;          // seconds for the whole path
    Ease ease = Ease::Linear;
    bool autoPlay = false; // starts by itself when the scene starts
    bool local = false;

    void start() override;
    void play();
    void pause();
    bool isPlaying() const { return tween_.isPlaying(); }
    bool isComplete() const { return tween_.isComplete(); }
    const Tween& tween() const { return tween_; }

private:
    Tween tween_;
};

} // namespace ls

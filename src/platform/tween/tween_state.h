// Internal: the data of one tween or sequence, kept by value in the
// TweenPool (and moved there) and reached through Tween handles. Game code holds Tween
// handles, never this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ls {

// What only paths, callbacks and sequences use, apart from the fields read
// every frame so the manager's walk stays within a few cache lines a tween.
struct TweenExtra {
    std::vector<Vec3> waypoints; // path points after the start point
    std::vector<Vec3> points;    // start point + waypoints, set at start
    std::vector<float> lengths;  // cumulative length at each point

    std::function<void()> onComplete;
    Ref<Component> callTarget; // named operation called on completion
    std::string callMethod;

    struct Item {
        Tween tween; // empty for a callback
        std::function<void()> callback;
        float at = 0; // seconds from the sequence's start
        bool done = false;
    };
    std::vector<Item> items;
    float lastStart = 0; // where a join goes
};

struct TweenState {
    enum class Kind : uint8_t { Move, LocalMove, Rotate, LocalRotate, Jump, Path, Sequence, Delay };

    Kind kind = Kind::Delay;
    Ease ease = kDefaultEase;
    bool hasTarget = false;
    bool hasLink = false;
    bool started = false; // start values captured
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool keepAlive = false;
    bool speedBased = false; // `duration` was given as units per second
    bool inSequence = false; // driven by its sequence, not by the manager
    bool localPath = false;  // path waypoints in the parent's space

    Ref<Transform> target;
    Ref<Object> link; // the tween also dies with this object

    float duration = 0; // seconds, after the delay
    float speed = 0;    // units per second, for speed-based moves
    float delay = 0;    // seconds
    float position = 0; // seconds since (re)start, delay included

    Vec3 from{0}, to{0}; // positions, or the end rotation's Euler angles in `to`
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    float power = 0; // jump height above the straight line, units
    int jumps = 1;

    uint32_t slot = 0;                 // its TweenPool slot
    std::unique_ptr<TweenExtra> extra; // never null once made by the pool

    // The length of one play after the delay, seconds.
    float span() const { return delay + duration; }
};

} // namespace ls

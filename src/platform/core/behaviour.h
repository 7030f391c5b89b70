// Behaviour: a component with frame hooks. The engine calls them in the frame
// order written in World (see world.h): fixedUpdate, contacts, pointer hooks,
// start, update, routines, lateUpdate.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace ls {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Pointer on this object's collider: press, release (to the collider that
    // got the press) and leave.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerExit() {}

    // Runs the routine at once up to its first wait; it then lives with this
    // object and is destroyed, never resumed, when the object is destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    bool started() const { return started_; }

private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    // Positions in the world's fixed, update and late lists; -1 if absent.
    int listIndex_[3] = {-1, -1, -1};
    bool listed_ = false;
};

} // namespace ls

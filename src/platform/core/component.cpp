/*
 * Allocates components, reports changes of the enabled flag to the world, and passes a Behaviour's
 * routine calls to the world of its object.
 */
#include "platform/core/component.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/slab_allocator.h"
#include "platform/core/world.h"

namespace ls {

void* Component::operator new(size_t bytes) {
    if (!kSlabsInUse) return ::operator new(bytes);
    return slabsOf<Component>().allocate(bytes);
}

// Must take the same branch as operator new did, so kSlabsInUse may not change while a component
// lives.
void Component::operator delete(void* p) {
    if (!kSlabsInUse) return ::operator delete(p);
    slabsOf<Component>().release(p);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is set by now, so the world sees the new state. A component not yet attached has no
    // world to tell.
    if (gameObject_) gameObject_->world().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::typeName() const {
    return typeInfo()->name;
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return gameObject().world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    gameObject().world().stopRoutine(handle);
}

void Behaviour::stopAllRoutines() {
    gameObject().world().stopRoutinesOf(*this);
}

} // namespace ls

/*
 * Takes PhysicsProxy memory from slabs or the global heap; both operators test kSlabsInUse, so
 * memory returns where it came from.
 */
#include "platform/physics/physics_proxy.h"

#include "platform/core/slab_allocator.h"

namespace ls {

void* PhysicsProxy::operator new(size_t bytes) {
    if constexpr (kSlabsInUse) return slabsOf<PhysicsProxy>().allocate(bytes);
    return ::operator new(bytes);
}

void PhysicsProxy::operator delete(void* p) {
    if constexpr (kSlabsInUse) return slabsOf<PhysicsProxy>().release(p);
    ::operator delete(p);
}

} // namespace ls

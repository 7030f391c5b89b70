#include "platform/physics/physics_proxy.h"

#include <new>

#include "platform/core/slab_allocator.h"

namespace ls {

void SlabBodyDelete::operator()(btRigidBody* body) const {
    if constexpr (kSlabsInUse) {
        body->~btRigidBody();
        slabsOf<PhysicsProxy>().release(body);
    } else {
        delete body;
    }
}

BodyPtr makeBody(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if constexpr (kSlabsInUse) {
        static_assert(alignof(btRigidBody) <= SlabAllocator::kGranule);
        void* at = slabsOf<PhysicsProxy>().allocate(sizeof(btRigidBody));
        return BodyPtr(new (at) btRigidBody(info));
    } else {
        return BodyPtr(new btRigidBody(info));
    }
}

void* PhysicsProxy::operator new(size_t bytes) {
    if constexpr (kSlabsInUse) return slabsOf<PhysicsProxy>().allocate(bytes);
    return ::operator new(bytes);
}

void PhysicsProxy::operator delete(void* p) {
    if constexpr (kSlabsInUse) return slabsOf<PhysicsProxy>().release(p);
    ::operator delete(p);
}

} // namespace ls

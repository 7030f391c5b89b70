// Bullet's memory comes from slabs of its own, so the bodies, shapes, bounds
// and tree nodes of a crowd lie together rather than between the rigs
// loaded around them: Bullet walks all of them every step.
#include <LinearMath/btAlignedAllocator.h>

#include <new>

#include "platform/core/slab_allocator.h"
#include "platform/physics/bullet_memory.h"

namespace ls {
namespace {

struct BulletMemory; // names Bullet's slabs

void* allocateForBullet(size_t bytes) {
    try {
        return slabsOf<BulletMemory>().allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr; // as malloc would tell Bullet
    }
}

void releaseForBullet(void* p) {
    slabsOf<BulletMemory>().release(p);
}

} // namespace

// Blocks Bullet took from the C heap before this are not the slabs' and go
// back to the C heap. Bullet aligns within the block.
void installBulletMemory() {
    if (kSlabsInUse) btAlignedAllocSetCustom(allocateForBullet, releaseForBullet);
}

} // namespace ls

/*
 * Hands out small blocks from slabs kept per size class and reuses released ones through that
 * class's free list. A slab is not given back until the destructor runs; larger blocks go straight
 * to malloc and free.
 */
#include "platform/core/slab_allocator.h"

#include <cstdlib>
#include <new>

namespace ls {

SlabAllocator::~SlabAllocator() {
    for (auto& [base, cls] : slabClass_)
        std::free(reinterpret_cast<void*>(base));
}

void* SlabAllocator::allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        if (void* p = std::malloc(bytes)) return p;
        throw std::bad_alloc();
    }
    // A request of 40 bytes falls in class 3 and takes 48.
    const size_t cls = classOf(bytes);
    const size_t size = cls * kGranule;
    std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[cls];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    // A 48-byte class gets 1365 blocks from a slab and leaves the last 16 bytes unused.
    if (static_cast<size_t>(c.end - c.bump) < size) { // no slab yet, or it is full
        void* slab = std::aligned_alloc(kSlabBytes, kSlabBytes);
        if (!slab) throw std::bad_alloc();
        slabClass_[reinterpret_cast<uintptr_t>(slab)] = static_cast<uint16_t>(cls);
        c.bump = static_cast<char*>(slab);
        c.end = c.bump + kSlabBytes;
    }
    void* p = c.bump;
    c.bump += size;
    return p;
}

void SlabAllocator::release(void* p) {
    if (!p) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Slabs are aligned to their size, so masking the address finds the base.
    auto it = slabClass_.find(slabOf(p));
    if (it == slabClass_.end()) {
        std::free(p);
        return;
    }
    SizeClass& c = classes_[it->second];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = c.free;
    c.free = b;
}

bool SlabAllocator::owns(const void* p) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slabClass_.count(slabOf(p)) != 0;
}

} // namespace ls

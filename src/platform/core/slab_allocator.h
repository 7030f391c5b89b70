// SlabAllocator: small blocks grouped by size, each size in slabs of its own.
// Things made together in numbers (a crowd's bodies, its animators) then lie
// side by side in memory instead of one rig's worth apart, so a pass over
// them each frame reads a few pages rather than one per member.
//
// Blocks are 16-byte aligned. Large ones come from the C heap, and so may
// any block given back that the allocator does not recognise: a pointer it
// did not make is passed to std::free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace ls {

class SlabAllocator {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 4096;        // larger goes to the C heap
    static constexpr size_t kSlabBytes = 64 * 1024; // aligned to its size

    SlabAllocator() = default;
    SlabAllocator(const SlabAllocator&) = delete;
    SlabAllocator& operator=(const SlabAllocator&) = delete;
    ~SlabAllocator();

    // Throws std::bad_alloc when memory runs out.
    void* allocate(size_t bytes);
    void release(void* p);

    // Whether `p` lies in one of this allocator's slabs.
    bool owns(const void* p) const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* bump = nullptr; // next never-used block of the newest slab
        char* end = nullptr;
    };
    static size_t classOf(size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    static uintptr_t slabOf(const void* p) {
        return reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kSlabBytes} - 1);
    }

    mutable std::mutex mutex_;
    SizeClass classes_[kLargest / kGranule + 1];
    std::unordered_map<uintptr_t, uint16_t> slabClass_; // slab base -> size class
};

// The slabs of one kind of owner, made on first use and never destroyed:
// owners in static storage may be freed after any static would be.
template <class Owner> SlabAllocator& slabsOf() {
    static SlabAllocator* slabs = new SlabAllocator;
    return *slabs;
}

// Whether these allocators stand in for the ordinary heap in this build.
// Not under AddressSanitizer, so that its checks still see every block.
constexpr bool kSlabsInUse =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

} // namespace ls

#include "platform/core/slab_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace ls {
namespace {

bool aligned16(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

// Blocks of one size made in a row sit side by side, whole slabs over.
TEST(SlabAllocator, BlocksOfOneSizeAreAlignedDistinctAndAdjacent) {
    SlabAllocator slabs;
    const size_t n = 3 * SlabAllocator::kSlabBytes / 96; // several slabs' worth
    std::vector<char*> blocks;
    for (size_t i = 0; i < n; ++i) {
        auto* p = static_cast<char*>(slabs.allocate(90));
        ASSERT_TRUE(aligned16(p));
        EXPECT_TRUE(slabs.owns(p));
        std::memset(p, static_cast<int>(i), 90); // writable to its end
        blocks.push_back(p);
    }
    size_t adjacent = 0;
    for (size_t i = 1; i < n; ++i)
        if (blocks[i] == blocks[i - 1] + 96) ++adjacent;
    // Only the step to a new slab breaks the row.
    EXPECT_GE(adjacent, n - 4);
    EXPECT_EQ(std::set<char*>(blocks.begin(), blocks.end()).size(), n);
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(blocks[i][89], static_cast<char>(i)) << "block " << i << " was overwritten";
    for (char* p : blocks)
        slabs.release(p);
}

TEST(SlabAllocator, ReleasedBlocksAreReusedBySameSizeOnly) {
    SlabAllocator slabs;
    void* a = slabs.allocate(40);
    void* b = slabs.allocate(200);
    slabs.release(a);
    void* other = slabs.allocate(200); // another size class: not a's block
    EXPECT_NE(other, a);
    EXPECT_EQ(slabs.allocate(33), a); // 33 and 40 round to the same size
    slabs.release(b);
    slabs.release(other);
}

// Large blocks, and blocks that were never the slabs' (as after the
// allocator is put in place with blocks already out), go to the C heap.
TEST(SlabAllocator, LargeAndForeignBlocksUseTheCHeap) {
    SlabAllocator slabs;
    void* big = slabs.allocate(SlabAllocator::kLargest + 1);
    EXPECT_TRUE(aligned16(big));
    EXPECT_FALSE(slabs.owns(big));
    std::memset(big, 1, SlabAllocator::kLargest + 1);
    slabs.release(big);
    void* foreign = std::malloc(64);
    EXPECT_FALSE(slabs.owns(foreign));
    slabs.release(foreign); // freed, not kept as a slab block
    slabs.release(nullptr);
    EXPECT_TRUE(aligned16(slabs.allocate(0)));
}

} // namespace
} // namespace ls

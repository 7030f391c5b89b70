// Asking for memory before it is read. A crowd's components lie scattered
// over the heap, one rig's worth apart, so a pass over them waits on memory
// at every member unless the next few are asked for while this one runs.
#pragma once

#include <cstddef>

namespace ls {

// How many members ahead a pass asks for.
constexpr size_t kPrefetchAhead = 8;

// The cache lines holding `bytes` from `p` (null is fine).
inline void prefetch(const void* p, size_t bytes = 64) {
    if (!p) return;
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(c + at, 0, 3);
}

} // namespace ls

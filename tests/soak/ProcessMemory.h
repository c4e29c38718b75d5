// ProcessMemory: what this process holds in memory at one moment: the heap bytes in use, as
// the allocator in charge counts them (glibc's, or AddressSanitizer's that replaces it), and
// the resident size with its peak, from /proc/self/status.
#pragma once

#include <cstddef>

class ProcessMemory {
  public:
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed blocks back in its quarantine, so the resident size grows
    // with everything ever freed.
    static constexpr bool RESIDENT_FOLLOWS_HEAP = false;
#else
    static constexpr bool RESIDENT_FOLLOWS_HEAP = true;
#endif

    static ProcessMemory now();

    std::size_t heapBytes;
    long residentKiB;
    long peakResidentKiB;
};

// ProcessMemory: what this process holds in memory at one moment: the heap bytes in use (as
// the allocator in charge counts them: glibc's, or the sanitizer's that replaces it) and the
// resident size with its peak, from /proc/self/status.
#pragma once

#include <cstddef>

class ProcessMemory {
  public:
    static ProcessMemory now();

    std::size_t heapBytes;
    long residentKiB;
    long peakResidentKiB;
};

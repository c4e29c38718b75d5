#include "ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes its allocator has handed out and not taken back
// (declared in its sanitizer/allocator_interface.h, which GCC does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
// A "Name:   1234 kB" line of /proc/self/status, or -1.
long statusKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name + ":") {
            long value = -1;
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}
} // namespace

ProcessMemory ProcessMemory::now() {
    ProcessMemory memory{};
#if defined(__SANITIZE_ADDRESS__)
    memory.heapBytes = __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    memory.heapBytes = info.uordblks + info.hblkhd;
#endif
    memory.residentKiB = statusKiB("VmRSS");
    memory.peakResidentKiB = statusKiB("VmHWM");
    return memory;
}

// AllocationCounter: counts the C++ allocations (operator new, in every form) made anywhere in
// the benchmark's process, so that a window of play can show it allocates nothing. The count
// is process-wide; it is read before and after the window.
#pragma once

namespace AllocationCounter {
long long count();
}

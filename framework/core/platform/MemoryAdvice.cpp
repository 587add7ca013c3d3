/*
 * Rounds the buffer inwards to 2 MiB boundaries and passes that range to madvise.
 */
#include "framework/core/platform/MemoryAdvice.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* data, size_t bytes)
{
    constexpr uintptr_t HugePage = uintptr_t(2) << 20;
    // A 3 MiB buffer starting at 1 MiB gives 2 to 4 MiB, one huge page.
    const uintptr_t start = (uintptr_t(data) + HugePage - 1) & ~(HugePage - 1);
    const uintptr_t stop = (uintptr_t(data) + bytes) & ~(HugePage - 1);
    if (data && stop > start)
        ::madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
}

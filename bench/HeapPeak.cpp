/*
 * Defines the C allocation functions anew on top of glibc's own, so that blocks taken and freed
 * move a running total of live bytes, and a rise past the peak lifts the peak. A benchmark calls
 * Reset before the measured work and hands its answer to Since afterwards. Both counters serve the
 * whole process, so other threads' allocations count too. In the other build the two functions
 * answer constants.
 */
#include "bench/HeapPeak.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VELMARIN_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMARIN_SANITIZED_HEAP 1
#endif

#if !defined(VELMARIN_SANITIZED_HEAP) && defined(__GLIBC__)
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {
std::atomic<int64_t> gLiveBytes { 0 };
std::atomic<int64_t> gPeakBytes { 0 };

void* Counted(void* pointer)
{
    if (pointer) {
        const int64_t live = gLiveBytes += int64_t(malloc_usable_size(pointer));
        int64_t peak = gPeakBytes.load();
        // A failed exchange reloads peak, so a higher mark set by another thread ends the loop:
        // with live 180 and peak 150, a rival's 200 stays.
        while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) { }
    }
    return pointer;
}

void Uncounted(void* pointer)
{
    if (pointer)
        gLiveBytes -= int64_t(malloc_usable_size(pointer));
}
} // namespace

extern "C" {
void* malloc(size_t size)
{
    return Counted(__libc_malloc(size));
}
void* calloc(size_t count, size_t size)
{
    return Counted(__libc_calloc(count, size));
}
void* realloc(void* pointer, size_t size)
{
    // The old size has to be read first, as the block may be gone after the call.
    Uncounted(pointer);
    return Counted(__libc_realloc(pointer, size));
}
void* aligned_alloc(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}
void* memalign(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    *out = Counted(__libc_memalign(alignment, size));
    return *out ? 0 : ENOMEM;
}
void free(void* pointer)
{
    Uncounted(pointer);
    __libc_free(pointer);
}
}

int64_t HeapPeak::Reset()
{
    const int64_t live = gLiveBytes.load();
    // Reset at 1000 live bytes, then 300 taken and freed, leaves the peak at 1300, and Since(1000)
    // gives 300.
    gPeakBytes = live;
    return live;
}

double HeapPeak::Since(int64_t live)
{
    return double(gPeakBytes.load() - live);
}
#else
int64_t HeapPeak::Reset()
{
    return 0;
}

double HeapPeak::Since(int64_t)
{
    return -1.0;
}
#endif

/*
 * Counts requests for heap memory by defining malloc, calloc and realloc itself: each adds one to
 * a shared atomic, then hands the request to glibc's own entry point. free is not replaced, so the
 * count only grows, and a loop's share is the difference of two readings.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<long long> gBenchAllocations { 0 };
}

long long AllocationCount()
{
    // Relaxed order is enough, since no other data is published through this number.
    return gBenchAllocations.load(std::memory_order_relaxed);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMARIN_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMARIN_SANITIZED_ALLOCATOR 1
#endif

#ifndef VELMARIN_SANITIZED_ALLOCATOR
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size)
{
    gBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    gBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    gBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

#pragma once

#include <cstdint>

// The heap high-water mark of a benchmark program, counted by malloc hooks in HeapPeak.cpp (a source of
// the benchmark that uses it, never linked beside the allocation counter, which hooks malloc too).
// Sanitizer builds and other C libraries keep their own allocator: nothing is counted there.
namespace HeapPeak {
// Starts a new high-water mark at the bytes live now, which it answers.
int64_t Reset();
// Bytes at the high-water mark beyond the given live bytes; -1 where nothing is counted.
double Since(int64_t live);
} // namespace HeapPeak

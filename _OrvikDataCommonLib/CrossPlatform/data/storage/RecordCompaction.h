#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"

#include <cstddef>
#include <cstdint>

// Takes ranges of fixed-size records out of a block of memory, the kept records moved down over them.
namespace RecordCompaction {
// Below this a move stays on the calling thread: starting a thread costs more than it saves.
constexpr uint64_t BytesPerWorker = 16u << 20;
// One thread cannot keep the memory busy; a few more can, and more than that gain nothing.
constexpr unsigned MaxWorkers = 4;

// The ranges (ascending and apart, inside count) of the count records of size bytes at base are
// removed. The move is shared among at most workers threads, each with at least bytesPerWorker;
// answers how many shared it.
unsigned RemoveRanges(unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges,
    unsigned workers, uint64_t bytesPerWorker);
// As above, with as many workers as the machine has cores, up to MaxWorkers.
unsigned RemoveRanges(unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges);
} // namespace RecordCompaction

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"

#include <cstddef>
#include <cstdint>

// Takes ranges of fixed-size records out of a block of memory, the kept records moved down over them.
namespace RecordCompaction {
// The ranges (ascending and apart, inside count) of the count records of size bytes at base are
// removed, the move shared among at most shares threads; answers how many shared it (0: nothing
// moved).
unsigned RemoveRanges(
    unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges, unsigned shares);
// As above, in as many shares as a pass over the moved records is worth.
unsigned RemoveRanges(unsigned char* base, uint64_t count, size_t size, const ZIndexRanges& ranges);
} // namespace RecordCompaction

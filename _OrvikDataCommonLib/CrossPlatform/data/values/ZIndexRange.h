#pragma once

#include <QVector>
#include <cstdint>

// An inclusive range of indexes of a data set or positions of a storage. A list of them (ZIndexRanges)
// is kept ascending and disjoint by whoever hands it on.
struct ZIndexRange
{
    uint32_t mFirst = 0;
    uint32_t mLast = 0;

    uint32_t Count() const { return mLast - mFirst + 1; }
    bool operator==(const ZIndexRange& other) const { return mFirst == other.mFirst && mLast == other.mLast; }
};

using ZIndexRanges = QVector<ZIndexRange>;

namespace ZIndexRangeList {
// Whether the ranges are well formed, ascending and apart (a gap of at least one index between two).
inline bool IsOrdered(const ZIndexRanges& ranges)
{
    for (int i = 0; i < ranges.size(); ++i) {
        if (ranges[i].mLast < ranges[i].mFirst)
            return false;
        if (i > 0 && uint64_t(ranges[i - 1].mLast) + 1 >= ranges[i].mFirst)
            return false;
    }
    return true;
}

inline uint64_t TotalCount(const ZIndexRanges& ranges)
{
    uint64_t total = 0;
    for (const ZIndexRange& range : ranges)
        total += range.Count();
    return total;
}
} // namespace ZIndexRangeList

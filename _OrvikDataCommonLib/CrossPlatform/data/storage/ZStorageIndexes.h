#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <cmath>
#include <cstdint>

// Index arithmetic shared by the computed storages: doubles become indexes only after a range check.
namespace ZStorageIndexes {
// trunc(value) as an index when 0 <= trunc(value) < MaximumCount; false for NaN, infinities and the rest.
inline bool TruncToIndex(double value, uint32_t& index)
{
    if (!(value > -1.0) || !(value < double(ZStorageCacheBase::MaximumCount)))
        return false;
    index = uint32_t(std::trunc(value));
    return true;
}

inline bool IsIntegral(double value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

// A count that a computed storage may take: never past the largest count of a storage.
inline bool FitsCount(uint64_t count)
{
    return count <= ZStorageCacheBase::MaximumCount;
}
} // namespace ZStorageIndexes

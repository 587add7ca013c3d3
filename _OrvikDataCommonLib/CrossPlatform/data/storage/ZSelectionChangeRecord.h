#pragma once

#include <cstdint>

// One run of indexes whose exclusion changed: kind 1 became excluded, 2 became included again.
struct ZSelectionChangeRecord
{
    enum Kind : int32_t { Excluded = 1, Included = 2 };

    int32_t mKind = 0;
    uint32_t mFirst = 0;
    uint32_t mLast = 0;

    bool operator==(const ZSelectionChangeRecord& other) const
    {
        return mKind == other.mKind && mFirst == other.mFirst && mLast == other.mLast;
    }
};

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZIndexRange.h"
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>
#include <memory>

namespace ZData {
struct ZChangedRowsRead;

// Argument of every change of values: the inclusive index range (-1 when none is given), the change
// type (ZData::ChangeType) and the flags of where the change came from. A plain value.
class ZDataChangedEventArgs : public ZEventArgs
{
public:
    ZDataChangedEventArgs() = default;
    ZDataChangedEventArgs(int32_t first, int32_t last, int32_t changeType, bool primary = false,
        bool collecting = false, bool dependentOnly = false, bool fromReplay = false)
        : mFirstIndex(first)
        , mLastIndex(last)
        , mChangeType(changeType)
        , mPrimary(primary)
        , mCollecting(collecting)
        , mDependentOnly(dependentOnly)
        , mFromReplay(fromReplay)
    {
    }

    int32_t mFirstIndex = -1;
    int32_t mLastIndex = -1;
    int32_t mChangeType = 0;
    bool mPrimary = false;
    bool mCollecting = false;
    bool mDependentOnly = false;
    bool mFromReplay = false;
    // The data was started again from the beginning.
    bool mRestart = false;
    // A deletion or a recovery of several ranges at once: the ranges (the indexes before the deletion,
    // after the recovery), which first and last span; the rows between them did not change. Null for
    // one block of rows.
    std::shared_ptr<const ZIndexRanges> mRanges;
    // What a follower read of the changed rows' independent values, for the followers after it.
    std::shared_ptr<ZChangedRowsRead> mIndependentsRead;
};
} // namespace ZData

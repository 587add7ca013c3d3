#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// Aligned rows of a bundle were appended, changed or removed, or the bundle realigned. The change
// types are ZData::ChangeType; the reason is a ZData::BundleDataChangeReason. A plain value.
class ZBundleDataChangedEventArgs : public ZEventArgs
{
public:
    ZBundleDataChangedEventArgs() = default;
    ZBundleDataChangedEventArgs(int32_t firstRow, int32_t lastRow, int32_t lastAlignedRow, int32_t changeType,
        int32_t reason, int32_t sourceChangeType = 0, bool flag = false)
        : mFirstRow(firstRow)
        , mLastRow(lastRow)
        , mLastAlignedRow(lastAlignedRow)
        , mChangeType(changeType)
        , mReason(reason)
        , mSourceChangeType(sourceChangeType)
        , mFlag(flag)
    {
    }

    int32_t mFirstRow = -1;
    int32_t mLastRow = -1;
    int32_t mLastAlignedRow = -1; // at the time of the event
    int32_t mChangeType = 0; // as the bundle reports it
    int32_t mReason = 0;
    int32_t mSourceChangeType = 0; // as the input reported it
    bool mFlag = false; // the input's flag that came with the change
};
} // namespace ZData

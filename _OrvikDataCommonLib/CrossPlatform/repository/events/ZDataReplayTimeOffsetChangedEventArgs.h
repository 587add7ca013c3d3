#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The offset of a time sync's own time against the data time changed (seconds).
class ZDataReplayTimeOffsetChangedEventArgs : public ZEventArgs
{
public:
    explicit ZDataReplayTimeOffsetChangedEventArgs(double offset)
        : mOffset(offset)
    {
    }

    double mOffset;
};
} // namespace ZData

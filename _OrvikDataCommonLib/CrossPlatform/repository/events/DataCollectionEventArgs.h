#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
// A collection began, changed its recording mode or finished: the modes after and before the change,
// the collection's start offset and timed-start flag at that moment, the run (for a finish, the run
// that ended) and whether a resume raised it.
class DataCollectionEventArgs : public ZEventArgs
{
public:
    DataCollectionEventArgs(int32_t newMode, int32_t oldMode, double startOffset, bool startIsTimed,
        const QUuid& runId, bool resumed)
        : mNewMode(newMode)
        , mOldMode(oldMode)
        , mStartOffset(startOffset)
        , mStartIsTimed(startIsTimed)
        , mRunId(runId)
        , mResumed(resumed)
    {
    }

    int32_t mNewMode;
    int32_t mOldMode;
    double mStartOffset;
    bool mStartIsTimed;
    QUuid mRunId;
    bool mResumed;
};
} // namespace ZData

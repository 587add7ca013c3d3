#pragma once

#include "tests/support/bundles/TwoColumnTestBundle.h"

// The two-column test kind with its alignment passes and state open to a test, which chooses the
// time reference and queues the changes itself.
class AlignmentTestBundle : public TwoColumnTestBundle
{
public:
    using ZDataBundle::AlignByIndex;
    using ZDataBundle::AlignByTime;
    using ZDataBundle::mAlignmentComplete;
    using ZDataBundle::mAllInputsSegmentFinished;
    using ZDataBundle::mBurstMode;
    using ZDataBundle::mLastAlignedRow;
    using ZDataBundle::mPendingChanges;
    using ZDataBundle::mSliceBudget;
    using ZDataBundle::mTimeReference;
    using ZDataBundle::QueueChange;

    uint32_t AlignedRows() { return ZDataBundle::GetRowCount(); }
};

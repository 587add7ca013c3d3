#pragma once

#include "tests/support/bundles/TwoColumnTestBundle.h"

// The two-column test kind with its alignment passes and state open to a test, which chooses the
// time reference and queues the changes itself.
class AlignmentTestBundle : public TwoColumnTestBundle
{
public:
    using TwoColumnTestBundle::TwoColumnTestBundle;
    using ZDataBundle::AlignByIndex;
    using ZDataBundle::AlignByTime;
    using ZDataBundle::ChooseTimeReference;
    using ZDataBundle::FlushPendingChanges;
    using ZDataBundle::mAlignmentComplete;
    using ZDataBundle::mAlignmentTimer;
    using ZDataBundle::mAlignsInBlocks;
    using ZDataBundle::mAllInputsSegmentFinished;
    using ZDataBundle::mBurstMode;
    using ZDataBundle::mCollectionState;
    using ZDataBundle::mDeletedRowBlocks;
    using ZDataBundle::mEffectiveAlignmentMode;
    using ZDataBundle::mInputsRemoved;
    using ZDataBundle::mLastAlignedRow;
    using ZDataBundle::mLastReportedRow;
    using ZDataBundle::mPendingChanges;
    using ZDataBundle::mPreviewRow;
    using ZDataBundle::mRowLimitMode;
    using ZDataBundle::mSegmentInProgress;
    using ZDataBundle::mSliceBudget;
    using ZDataBundle::mSuspended;
    using ZDataBundle::mTasks;
    using ZDataBundle::mTaskTimer;
    using ZDataBundle::mTimeAlignedInputCount;
    using ZDataBundle::mTimeInput;
    using ZDataBundle::mTimeReference;
    using ZDataBundle::ProcessPendingChange;
    using ZDataBundle::QueueAttributeTask;
    using ZDataBundle::QueueChange;
    using ZDataBundle::ResetAlignment;
    using ZDataBundle::RunAttributeTask;
    using ZDataBundle::UpdateInputTracking;

    uint32_t AlignedRows() { return ZDataBundle::GetRowCount(); }
};

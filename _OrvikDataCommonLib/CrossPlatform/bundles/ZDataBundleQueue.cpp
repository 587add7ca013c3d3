/*
 * Works off a bundle's queued row changes and its queued selection tasks, both on the main thread.
 * A timer tick runs one alignment pass within the slice budget, while a flush or a completion runs
 * passes back to back until the queue is empty or stops moving. Both ways go through
 * ProcessPendingChange, so its guards hold for each. Selection tasks wait in a second queue with
 * its own timer and are applied one per tick, in the order they were queued. The number of the
 * running task lets IsNewUpdate tell a repeated announcement from a new one.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/timers/ZTimer.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// About eleven and a half days in milliseconds, so no pass run under this budget ends because its
// time is up.
constexpr double UnslicedBudgetMs = 1e9;
constexpr uint32_t ProgressBlockRows = 10000;
constexpr uint32_t MostProgressSteps = 100;
// A flush or a completion that goes on longer than this is stuck: a pass keeps leaving work behind.
constexpr int MostPassesPerFlush = 100000;
constexpr int MostCompletionBlocks = 100000;
// The task kind says which selection codes RunAttributeTask accepts. A code that does not belong
// to its kind is dropped without a call.
constexpr int32_t TaskApplied = 1;
constexpr int32_t TaskWithdrawn = 2;
constexpr int32_t TaskDropInterpolation = 3;

// The null test covers only the source. An input without one can still be live through its data
// set.
bool IsLive(ZDataInput& input)
{
    ZData::IDataSource* source = input.GetDataSource();
    return (source && source->IsTimeReference()) || input.IsDataSetLive();
}
} // namespace

void ZDataBundle::ProcessPendingChange()
{
    // Nothing is taken from the queue while one of these holds, so the change waits for a later
    // call. mAligning is among them because an alignment may lead back here, and a nested pass
    // would work on the same queue and rows.
    if (mSuspended || mEffectiveAlignmentMode == AlignmentUndefined || mInputUpdateInProgress
        || mClearingInputs || mUpdateLocked || mAligning)
        return;
    mAligning = true;
    // With the limit, rows end where the shortest input ends. The same setting decides in
    // CompleteAlignment how many rows there are to ask for.
    const bool limit = mRowLimitMode == RowsEveryInputHas;
    switch (mEffectiveAlignmentMode) {
    case AlignmentIndex:
        AlignByIndex(limit);
        break;
    // Both time modes share one routine, and its first argument alone tells them apart.
    case AlignmentTimeInterleaved:
        AlignByTime(true, limit);
        break;
    case AlignmentTimeInterpolated:
        AlignByTime(false, limit);
        break;
    default:
        break;
    }
    mAligning = false;
}

void ZDataBundle::OnAlignmentTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    ProcessPendingChange();
}

// Returns true when the work ran out, false when the passes stopped moving or reached the cap.
// Each call of ProcessPendingChange may finish a change, shorten it or leave it, so progress is
// judged from the queue and the last aligned row.
bool ZDataBundle::RunPassesUnsliced()
{
    const double budget = mSliceBudget;
    mSliceBudget = UnslicedBudgetMs;
    // Cleared first, since a flag left from an earlier alignment would keep the loop from running
    // at all.
    mAlignmentComplete = false;
    bool ended = true;
    int passes = 0;
    // Only while each pass moves the queue on: a suspended or busy bundle, or a pass that leaves its
    // change as it was, would otherwise hold the main thread for ever.
    while (!mAlignmentComplete && !mPendingChanges.empty()) {
        if (passes == MostPassesPerFlush) {
            qWarning().noquote() << QStringLiteral(
                "Alignment flush stopped after %1 passes with %2 changes left")
                                        .arg(passes)
                                        .arg(mPendingChanges.size());
            ended = false;
            break;
        }
        const size_t pending = mPendingChanges.size();
        // A copy, not a reference: the pass may remove or alter the front change, and the old
        // values are needed for the comparison.
        const ZPendingChange head = mPendingChanges.front();
        const int lastAligned = mLastAlignedRow;
        ProcessPendingChange();
        ++passes;
        // A long change done in parts keeps the queue the same size, but its first row rises, say
        // from 0 to 10000, and that counts as movement. Entering or leaving the in-progress state
        // counts too.
        const bool moved = mPendingChanges.size() != pending || mLastAlignedRow != lastAligned
            || (!mPendingChanges.empty()
                && (mPendingChanges.front().mFirstRow != head.mFirstRow
                    || mPendingChanges.front().mInProgress != head.mInProgress));
        if (!moved) {
            ended = false;
            break;
        }
    }
    // The flag was cleared above, so a call that found nothing queued has to set it again here.
    if (mPendingChanges.empty())
        mAlignmentComplete = true;
    // Timer ticks use the same member, and with the large budget left in place one tick could hold
    // the main thread until its change is done.
    mSliceBudget = budget;
    return ended;
}

// Aligns everything queued before it returns, unless the bundle is not in a state to align.
// Suspension is not tested here: the first pass then changes nothing and the loop ends after it.
void ZDataBundle::FlushPendingChanges()
{
    mAlignmentTimer->Stop();
    if (mUpdateLocked || mInputUpdateInProgress || mClearingInputs
        || mEffectiveAlignmentMode == AlignmentUndefined)
        return;
    RunPassesUnsliced();
}

// Aligns up to rowCount rows before returning, in blocks, so that progress can be shown between
// them. Asking for more rows than exist is allowed and gives the rows there are.
void ZDataBundle::CompleteAlignment(uint32_t rowCount, bool withProgress)
{
    if (!mTimeReference)
        ChooseTimeReference();
    const bool limit = mRowLimitMode == RowsEveryInputHas;
    uint32_t available = 0;
    // Without the limit the time reference alone decides the row count, however short the other
    // inputs are. Otherwise the smallest count among the inputs does.
    if (mTimeReference && !limit) {
        available = ChainCount(*mTimeReference);
    } else {
        if (mInputs.isEmpty())
            return;
        // Starts at the largest value so that the first input replaces it. The empty test above
        // keeps this start value from being taken for a real row count.
        available = 0xFFFFFFFFu;
        for (ZDataInput* input : qAsConst(mInputs))
            available = std::min(available, ChainCount(*input));
    }
    if (rowCount > available)
        qDebug().noquote()
            << QStringLiteral("CompleteAlignment: %1 rows asked, %2 there").arg(rowCount).arg(available);
    const uint32_t n = std::min(rowCount, available);
    if (n == 0)
        return;
    // For 25000 rows this gives 2 steps of 10000. For 2500000 rows the 250 steps are cut to 100,
    // and the block grows to 25000.
    uint32_t steps = n / ProgressBlockRows;
    uint32_t block = ProgressBlockRows;
    if (steps > MostProgressSteps) {
        steps = MostProgressSteps;
        block = n / MostProgressSteps;
    }
    // One extra step is reported before the first block, and one more stands for a short last
    // block. 25000 rows give 2 + 1 + 1 = 4, and 2500000 rows give 100 + 1 + 0 = 101.
    const int32_t total = int32_t(steps + 1 + (steps * block != n ? 1 : 0));
    const bool progress = withProgress && n >= ProgressBlockRows;
    try {
        if (progress) {
            if (GetCurrentWorkspace()) {
                ZData::ZProgressEventArgs announce(ZData::ZProgressEventArgs::Announce, total);
                RaiseProgress(announce);
            }
            ZData::ZProgressEventArgs begin(ZData::ZProgressEventArgs::Begin, total);
            RaiseProgress(begin);
            ZData::ZProgressEventArgs step(ZData::ZProgressEventArgs::StepDone, 1);
            RaiseProgress(step);
        }
        const bool live = mTimeReference && IsLive(*mTimeReference);
        // Ends up as the earliest of the last times among the live inputs. Past it at least one of
        // them has no data yet, so rows beyond it are not waited for.
        ZDataValue liveLimit;
        if (live) {
            for (ZDataInput* input : qAsConst(mInputs)) {
                ZDataValue lastTime;
                if (input->GetDataSetLiveState() == 1
                    && input->GetLastIndependentData(lastTime) == ZData::NoError
                    && (liveLimit.IsUnset() || lastTime.IsLessThan(liveLimit)))
                    liveLimit = lastTime;
            }
        }
        const uint32_t last = n - 1;
        // The row counters hold -1 before the first row, which makes the start 0. When the rows
        // asked for are already there, start lies past last and the loop is skipped.
        uint32_t start = uint32_t((limit ? mLastAlignedRow : mLastReportedRow) + 1);
        uint32_t blockEnd = std::min(last, start + block - 1);
        int blocks = 0;
        // The open-ended realignment a bundle asks for once its inputs are set would take the first
        // block on to the inputs' last row at once, however few rows are asked for (an export's
        // preview of a lesson's run aligned all of it): the completion aligns its rows block by block,
        // and the rows after them stay asked for.
        struct RowsAfter
        {
            RowsAfter(ZDataBundle& bundle, const uint32_t& reached)
                : mBundle(bundle)
                , mReached(reached)
            {
            }
            RowsAfter(const RowsAfter&) = delete;
            RowsAfter& operator=(const RowsAfter&) = delete;
            ZDataBundle& mBundle;
            // Refers to start itself, so the destructor sees the row reached at the end and not
            // the one the completion began with.
            const uint32_t& mReached;
            bool mTaken = false;
            ZPendingChange mChange;
            // Runs on every way out of the try block, a cancel included, so the change taken out
            // is queued again. Its first row is raised to the row reached, which keeps finished
            // rows from being aligned twice.
            ~RowsAfter()
            {
                if (!mTaken)
                    return;
                mChange.mFirstRow = std::max(mChange.mFirstRow, int32_t(mReached));
                mBundle.mPendingChanges.push_back(mChange);
                mBundle.StartAlignmentTimer();
            }
        } after(*this, start);
        // Only the newest change is looked at, and it is taken only when untouched, without flags
        // and not beginning before start. Otherwise it covers rows this completion does not, and
        // must stay in its place.
        if (!mPendingChanges.empty()) {
            const ZPendingChange& open = mPendingChanges.back();
            if (open.mReason == ZData::ReasonUserRequested && open.mLastRow == -1 && !open.mInProgress
                && open.mFlags == 0 && std::max(open.mFirstRow, 0) >= int32_t(start)) {
                after.mChange = open;
                after.mTaken = true;
                mPendingChanges.pop_back();
            }
        }
        // Up to and with the last row: a bundle missing only that row completes it too.
        while (start <= last) {
            if (blocks == MostCompletionBlocks) {
                qWarning().noquote() << QStringLiteral("CompleteAlignment stopped after %1 blocks at row %2")
                                            .arg(blocks)
                                            .arg(start);
                break;
            }
            ++blocks;
            QueueChange(int32_t(start), int32_t(blockEnd), ZData::ReasonUserRequested, 0);
            // The passes follow at once in this call, so the timer is not needed for them.
            mAlignmentTimer->Stop();
            if (!mUpdateLocked && !mInputUpdateInProgress && !mClearingInputs
                && mEffectiveAlignmentMode != AlignmentUndefined)
                RunPassesUnsliced();
            uint32_t next = 0;
            if (limit) {
                // A counter back at -1 means no rows are left to build on, so next becomes n and
                // the loop ends.
                next = mLastAlignedRow == -1 ? n : uint32_t(mLastAlignedRow + 1);
                // On live data the next row may lack a time or lie past the slowest live input.
                // The completion then counts as done instead of being logged as stuck.
                if (next != n && live) {
                    ZDataValue time;
                    if (mTimeReference->GetIndependentValue(next, time) != ZData::NoError || time.IsUnset()
                        || (liveLimit.IsSet() && time.IsGreaterThan(liveLimit)))
                        next = n;
                }
            } else {
                next = mLastReportedRow == -1 ? n : uint32_t(mLastReportedRow + 1);
            }
            if (next <= start) {
                // The inputs end in time before the reference: no later block would add a row.
                qWarning().noquote() << QStringLiteral(
                    "CompleteAlignment: a block added no row; stopping at row %1 of %2")
                                            .arg(start)
                                            .arg(n);
                break;
            }
            start = next;
            blockEnd = std::min(last, start + block - 1);
            if (progress) {
                ZData::ZProgressEventArgs step(ZData::ZProgressEventArgs::StepDone, 1);
                RaiseProgress(step);
            }
        }
        if (progress) {
            ZData::ZProgressEventArgs end(ZData::ZProgressEventArgs::End, 0);
            RaiseProgress(end);
        }
    } catch (const ProgressCancelException&) {
        qDebug().noquote() << QStringLiteral("CompleteAlignment canceled");
        if (IWorkspace* workspace = GetCurrentWorkspace())
            workspace->HideProgress();
        throw;
    }
}

// Takes ownership of args, and drops them when the bundle is shutting down. A withdrawal is queued
// once per target, while applied tasks are queued each time.
void ZDataBundle::QueueAttributeTask(int32_t kind, std::unique_ptr<ZUpdateAlignedDataAttributeTaskArgs> args)
{
    if (mShuttingDown)
        return;
    if (kind == TaskWithdrawn && args) {
        for (const AttributeTask& task : mTasks) {
            if (task.mKind == TaskWithdrawn && task.mArgs && task.mArgs->SameTarget(*args))
                return;
        }
    }
    // Numbers rise by one from task to task and are not reused, and IsNewUpdate relies on that
    // order.
    mTasks.push_back({ kind, std::move(args), ++mTasksQueued });
    if (!mTaskTimer->IsActive())
        mTaskTimer->Start();
}

void ZDataBundle::RunAttributeTask()
{
    if (mTasks.empty())
        return;
    // Moved out of the queue before it runs, because a handler may queue further tasks meanwhile.
    AttributeTask task = std::move(mTasks.front());
    mTasks.pop_front();
    // Known to the kinds while they apply it; a direct call of an apply operation runs no task.
    mRunningTask = task.mNumber;
    // Puts the number back to 0 on each return and on an exception, so later direct calls are not
    // taken for part of this task.
    struct EndOfTask
    {
        uint64_t& mRunning;
        ~EndOfTask() { mRunning = 0; }
    } endOfTask { mRunningTask };
    // Stopped before the task is applied: a task queued by a handler then finds the timer idle and
    // starts it again.
    if (mTasks.empty())
        mTaskTimer->Stop();
    // Handled before the argument test, since this kind needs no arguments.
    if (task.mKind == TaskDropInterpolation) {
        mInterpolationController.reset();
        return;
    }
    if (!task.mArgs || !task.mArgs->mSelection)
        return;
    ZData::ZSelectionEventArgs& selection = *task.mArgs->mSelection;
    using Code = ZUpdateAlignedDataAttributeTaskArgs;
    const int32_t code = task.mArgs->mCode;
    if (task.mKind == TaskApplied) {
        if (code == Code::SelectionAdded) {
            ApplySelectionAdded(selection);
        } else if (code == Code::SelectionUpdated) {
            if (auto* updated = dynamic_cast<ZData::ZSelectionUpdatedEventArgs*>(&selection))
                ApplySelectionUpdated(*updated);
        } else if (code == Code::SelectionActivated) {
            ApplySelectionActivated(selection);
        }
    } else if (task.mKind == TaskWithdrawn) {
        if (code == Code::SelectionDeactivated)
            ApplySelectionDeactivated(selection);
        else if (code == Code::SelectionRemoved)
            ApplySelectionRemoved(selection);
    }
}

namespace {
// Two NaN values count as equal here, although == says otherwise. Without that, a selection with
// an unset bound held as NaN would look changed at each comparison.
bool SameValue(const ZDataValue& a, const ZDataValue& b)
{
    const double x = a.GetValue();
    const double y = b.GetValue();
    return a.GetAttribute() == b.GetAttribute() && (x == y || (std::isnan(x) && std::isnan(y)));
}

// Every field a listener can read, compared exactly.
bool SameSelection(const ZSelection& a, const ZSelection& b)
{
    return a.mSelectionID == b.mSelectionID && a.mDataToken == b.mDataToken && a.mActive == b.mActive
        && a.mLocked == b.mLocked && a.mInternal == b.mInternal && a.mExcluded == b.mExcluded
        && a.mIndexResolved == b.mIndexResolved && a.mParentID == b.mParentID && a.mType == b.mType
        && SameValue(a.mBeginValue, b.mBeginValue) && SameValue(a.mEndValue, b.mEndValue)
        && SameValue(a.mLowerValue, b.mLowerValue) && SameValue(a.mUpperValue, b.mUpperValue)
        && a.mBeginIndex == b.mBeginIndex && a.mEndIndex == b.mEndIndex && a.mLowerIndex == b.mLowerIndex
        && a.mUpperIndex == b.mUpperIndex && a.mBundle == b.mBundle;
}

bool SameSummary(const ZSelectionSummary& a, const ZSelectionSummary& b)
{
    return a.mCount == b.mCount && a.mFirstIndex == b.mFirstIndex && a.mLastIndex == b.mLastIndex
        && a.mMiddleIndex == b.mMiddleIndex && SameValue(a.mFirstX, b.mFirstX)
        && SameValue(a.mFirstY, b.mFirstY) && SameValue(a.mLastX, b.mLastX) && SameValue(a.mLastY, b.mLastY)
        && SameValue(a.mMiddleX, b.mMiddleX) && SameValue(a.mMiddleY, b.mMiddleY);
}
} // namespace

// Tells whether an update should be announced, and records it when it should. With tasks 5, 6 and
// 7 queued, an announcement made while 5 runs stores 7. Equal updates from 6 and 7 are then
// repeats, but one from task 8, queued later, is new. Outside a task the answer is true.
bool ZDataBundle::IsNewUpdate(const ZData::ZSelectionUpdatedEventArgs& args)
{
    const QUuid& id = args.mSelection.mSelectionID;
    auto last = std::find_if(mAnnouncedUpdates.begin(), mAnnouncedUpdates.end(),
        [&id](const AnnouncedUpdate& announced) { return announced.mArgs->mSelection.mSelectionID == id; });
    if (last != mAnnouncedUpdates.end() && mRunningTask != 0 && mRunningTask <= last->mQueuedBefore
        && SameSelection(last->mArgs->mSelection, args.mSelection)
        && SameSummary(last->mArgs->mSummary, args.mSummary))
        return false;
    // Keeps a copy of the arguments, so later changes to the caller's object do not affect the
    // comparison. There is one entry per selection, and a repeat leaves it as it was.
    AnnouncedUpdate announced { std::make_shared<const ZData::ZSelectionUpdatedEventArgs>(args),
        mTasksQueued };
    if (last != mAnnouncedUpdates.end())
        *last = std::move(announced);
    else
        mAnnouncedUpdates.push_back(std::move(announced));
    return true;
}

// After this the next update of each selection counts as new, even with the same contents.
void ZDataBundle::ForgetAnnouncedUpdates()
{
    mAnnouncedUpdates.clear();
}

void ZDataBundle::OnTaskTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    RunAttributeTask();
}

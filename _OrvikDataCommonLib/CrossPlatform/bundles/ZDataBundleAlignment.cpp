#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>

namespace {
constexpr int32_t FramesBurst = 1;
constexpr int32_t ManualRecording = 2;
constexpr int32_t ReplayScanAccess = 2;
// Slices that cover fewer rows get a longer budget: doubled up to the cap, where it stays so that
// the main thread never stalls for longer.
constexpr int SliceRowsWanted = 100;
constexpr double SliceDoublingLimitMs = 100.0;
constexpr double SliceBudgetStepMs = 10.0;
constexpr double SliceBudgetCapMs = 160.0;
constexpr double SliceBudgetStartMs = 10.0;
constexpr double SliceBudgetAfterLongMs = 50.0;
// Reading the clock costs about as much as aligning a row. The rows between two readings double while
// they take less than the short time, and fall back to one when they take longer, so that a slice ends
// within about two short times of its budget however long a row takes.
constexpr int SliceClockStrideMax = 256;
constexpr double SliceClockShortMs = 0.5;
// The most rows of a block of the time pass: no more than go between two readings of the clock.
constexpr int BlockRowsMax = SliceClockStrideMax;

// Tells when a slice has used its budget, reading the stopwatch every few rows.
class SliceClock
{
public:
    SliceClock(const ZStopwatch& stopwatch, double budgetMs)
        : mStopwatch(stopwatch)
        , mBudgetMs(budgetMs)
    {
    }
    bool IsSpent()
    {
        if (--mRowsLeft > 0)
            return false;
        const double now = mStopwatch.ElapsedMs();
        if (mLastMs >= 0.0)
            mStride = now - mLastMs < SliceClockShortMs ? std::min(mStride * 2, SliceClockStrideMax) : 1;
        mLastMs = now;
        mRowsLeft = mStride;
        return now >= mBudgetMs;
    }
    // Rows from the one just asked for on that pass before the next reading, and those rows passed.
    int RowsBeforeReading() const { return std::max(mRowsLeft, 1); }
    void PassRows(int rows) { mRowsLeft -= rows; }

private:
    const ZStopwatch& mStopwatch;
    const double mBudgetMs;
    int mStride = 1;
    int mRowsLeft = 0;
    double mLastMs = -1.0;
};
} // namespace

uint32_t ZDataBundle::GetRowCount()
{
    if (mBurstMode == FramesBurst && !mInputs.isEmpty())
        return mInputs.first()->GetCount();
    return mAlignedRowCount;
}

bool ZDataBundle::GetRowCounts(uint32_t limit, uint32_t& largest, int& sum)
{
    largest = 0;
    sum = 0;
    for (ZDataInput* input : qAsConst(mInputs)) {
        const uint32_t count = std::min(input->GetUpstream() ? input->GetUpstream()->GetCount() : 0u, limit);
        largest = std::max(largest, count);
        sum += int(count);
    }
    return mEffectiveAlignmentMode != AlignmentIndex;
}

int32_t ZDataBundle::ScanAccessMode() const
{
    if (mForceReplayAccess)
        return ReplayScanAccess;
    return mSegmentInProgress ? 0 : 1;
}

void ZDataBundle::SetInputsAccessMode(int32_t mode)
{
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetDataSetAccessMode(mode);
    if (mTimeInput)
        mTimeInput->SetDataSetAccessMode(mode);
}

bool ZDataBundle::IsReportGateOpen(const ZPendingChange& change) const
{
    return mBurstMode != FramesBurst
        || (mAllInputsSegmentFinished
            && (change.mReason != ZData::ReasonMeasurementDataChanged
                || change.mChangeType == ZData::ChangeFrameComplete));
}

void ZDataBundle::RaisePassReport(const ZPendingChange& change, int first, int last, int32_t changeType)
{
    ZData::ZBundleDataChangedEventArgs args(first, last, mLastAlignedRow, changeType, change.mReason,
        change.mChangeType, (change.mFlags & ZPendingChange::FlagEventFlag) != 0);
    mRaisingFlaggedChange = (change.mFlags & ZPendingChange::FlagRaisingFlagged) != 0;
    RaiseBundleDataChanged(args);
    mRaisingFlaggedChange = false;
    mLastReportedRow = last;
}

void ZDataBundle::StartPreviewRows()
{
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    if (!repository || repository->GetRecordingMode() != ManualRecording || !mPreviewEnabled)
        return;
    uint32_t rows = 0xFFFFFFFFu;
    for (ZDataInput* input : qAsConst(mInputs))
        rows = std::min(rows, input->GetUsableCount());
    for (ZDataInput* input : qAsConst(mInputs)) {
        if (input->GetTemporaryAdapterType() == 0)
            continue;
        if (ZDataAdapter* preview = input->FindInChain(int32_t(input->GetTemporaryAdapterType()), true))
            preview->SetParameter1(QVariant::fromValue(rows));
    }
    ApplyPreviewValue(mPreviewToken, mPreviewRow);
}

void ZDataBundle::AlignByIndex(bool limit)
{
    ZPendingChange* change = NextPendingChange();
    if (!change)
        return;
    StartPreviewRows();
    change->mInProgress = true;
    SetInputsAccessMode(ScanAccessMode());
    bool incomplete = false;
    int smallest = -1;
    int largest = -1;
    for (ZDataInput* input : qAsConst(mInputs)) {
        const uint32_t rows = input->IsConnected() ? input->GetAlignedRowCount() : 0;
        if (rows == 0) {
            incomplete = true;
            continue;
        }
        const int last = int(rows) - 1;
        smallest = smallest == -1 ? last : std::min(smallest, last);
        largest = std::max(largest, last);
    }
    SetInputsAccessMode(InputsAccessMode());
    mLastAlignedRow = incomplete ? -1 : smallest;
    mAlignedRowCount = uint32_t(mLastAlignedRow + 1);
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetLastWrittenRow(limit ? mLastAlignedRow : int32_t(input->GetCount()) - 1);
    mAlignmentComplete = true;
    if (change->mFlags & ZPendingChange::FlagPassDone)
        OnAlignmentPassDone();
    const int last = limit ? mLastAlignedRow : largest;
    // An input that lost rows makes the report start at its new end.
    const int first = mLastReportedRow == -1 ? 0 : std::min(mLastReportedRow + 1, smallest);
    if (last != -1 && first <= last && IsReportGateOpen(*change))
        RaisePassReport(*change, first, last, ZData::ChangeAppended);
    FinishPendingChange();
}

bool ZDataBundle::AlignInputAtTime(
    ZDataInput& input, uint32_t row, const ZDataValue& time, bool interleaved, uint32_t& written)
{
    ZDataValue value;
    uint32_t found = ZData::NoIndex;
    const uint32_t answer = input.GetWindowedDataAtIndependentValue(time, found, value);
    // A found row left the input's pending rows as they were; the other paths may have dropped them.
    if (answer != ZData::NoError || written == ZData::NoIndex)
        written = input.GetWrittenAlignedRowCount();
    // Retried rows are not written twice.
    const bool owesRow = row >= written;
    if (answer == ZData::NoError) {
        if (owesRow)
            written = input.AppendAlignedRow(value, int32_t(found)) == ZData::NoError ? written + 1
                                                                                      : ZData::NoIndex;
        return true;
    }
    written = ZData::NoIndex;
    if (answer != ZData::ValueNotFound) {
        if (owesRow)
            input.AppendAlignedRow(ZDataValue(), -1);
        return true;
    }
    ZDataValue lastTime;
    if (input.GetLastIndependentData(lastTime) != ZData::NoError
        || CompareWithTolerance(time.GetValue(), lastTime.GetValue(), mTimeTolerance) > 0)
        return false;
    if (!owesRow)
        return true;
    if (interleaved) {
        input.AppendAlignedRow(ZDataValue(), -1);
        return true;
    }
    ZDataValue interpolated;
    if (const uint32_t failed = InterpolateInputAtIndependentValue(interpolated, input, time)) {
        // A gap keeps the input's later rows at the times they belong to.
        qDebug().noquote() << QStringLiteral("Interpolation of input %1 at time %2 failed: %3")
                                  .arg(input.GetInputIndex())
                                  .arg(time.GetValue())
                                  .arg(failed);
        input.AppendAlignedRow(ZDataValue(), -1);
        return true;
    }
    input.AppendAlignedRow(interpolated, input.GetInterpolationCursor());
    return true;
}

int ZDataBundle::AlignBlockByTime(
    int row, int count, bool interleaved, const bool* aligned, uint32_t* written)
{
    // Only rows no input can wait at: usable times at or before every input's last, which they are
    // when at or before the earliest last.
    bool anyAligned = false;
    double earliestLast = 0.0;
    for (int i = 0; i < mInputs.size(); ++i) {
        if (!aligned[i])
            continue;
        ZDataValue lastTime;
        if (mInputs.at(i)->GetLastIndependentData(lastTime) != ZData::NoError || !lastTime.IsUsable())
            return 0;
        earliestLast = anyAligned ? std::min(earliestLast, lastTime.GetValue()) : lastTime.GetValue();
        anyAligned = true;
    }
    int available = std::min(count, BlockRowsMax);
    const ZDataValue* times = mTimeReference->GetWindowedIndependentRun(uint32_t(row), available);
    if (!times)
        return 0;
    int rows = 0;
    while (rows < available && times[rows].IsUsable()
        && (!anyAligned || CompareWithTolerance(times[rows].GetValue(), earliestLast, mTimeTolerance) <= 0))
        ++rows;
    if (rows == 0)
        return 0;
    // The reference first: nothing but its own block moves its window, which holds the times.
    const int reference = mInputs.indexOf(mTimeReference);
    if (reference >= 0 && aligned[reference]) {
        rows = mTimeReference->AlignTimesInWindow(times, uint32_t(row), rows, interleaved);
        if (rows == 0)
            return 0;
        written[reference] = ZData::NoIndex;
    }
    for (int i = 0; i < mInputs.size(); ++i) {
        if (!aligned[i] || i == reference)
            continue;
        ZDataInput& input = *mInputs.at(i);
        for (int r = 0; r < rows; ++r) {
            if (const int done
                = input.AlignTimesInWindow(times + r, uint32_t(row + r), rows - r, interleaved)) {
                written[i] = ZData::NoIndex;
                r += done;
                if (r == rows)
                    break;
            }
            // Every input has got to the time: the row is aligned here whatever the answer.
            AlignInputAtTime(input, uint32_t(row + r), times[r], interleaved, written[i]);
        }
    }
    mLastAlignedRow = row + rows - 1;
    return rows;
}

void ZDataBundle::AlignByTime(bool interleaved, bool limit)
{
    if (!mTimeReference || mPendingChanges.empty()) {
        FinishPendingChange();
        return;
    }
    ZPendingChange* change = NextPendingChange();
    if (!change)
        return;
    SetInputsAccessMode(ScanAccessMode());
    ZDataAdapter* reference = mTimeReference->GetUpstream();
    const uint32_t referenceRows = reference ? reference->GetCount() : 0;
    if (referenceRows == 0)
        mAlignmentComplete = true;
    int lastReference = int(referenceRows) - 1;
    // A completion aligns in blocks; an open end (a realignment asked for) goes to the end.
    if (change->mReason == ZData::ReasonUserRequested && change->mLastRow != -1)
        lastReference = std::min(lastReference, change->mLastRow);
    int start = std::max(change->mFirstRow, 0);
    if (limit)
        start = std::min(start, mLastAlignedRow + 1);
    if (mAlignmentComplete || lastReference < start) {
        const bool passDone = change->mFlags & ZPendingChange::FlagPassDone;
        FinishPendingChange();
        if (passDone)
            OnAlignmentPassDone();
        SetInputsAccessMode(InputsAccessMode());
        return;
    }
    change->mInProgress = true;
    mSliceStopwatch.Start();
    QVarLengthArray<uint32_t, 8> written(mInputs.size());
    std::fill(written.begin(), written.end(), uint32_t(ZData::NoIndex));
    // Nothing in a pass connects or disconnects an input.
    QVarLengthArray<bool, 8> aligned(mInputs.size());
    for (int i = 0; i < mInputs.size(); ++i)
        aligned[i] = mInputs.at(i)->IsConnected() && mInputs.at(i)->IsTimeAligned();
    SliceClock clock(mSliceStopwatch, mSliceBudget);
    int row = start;
    while (!mAlignmentComplete && !clock.IsSpent()) {
        if (mAlignsInBlocks && !mInputs.isEmpty()) {
            const int rows
                = AlignBlockByTime(row, std::min(clock.RowsBeforeReading(), lastReference - row + 1),
                    interleaved, aligned.constData(), written.data());
            if (rows > 0) {
                clock.PassRows(rows - 1);
                row += rows;
                if (row > lastReference)
                    mAlignmentComplete = true;
                continue;
            }
        }
        ZDataValue time;
        if (const uint32_t failed = mTimeReference->GetWindowedIndependentData(uint32_t(row), time)) {
            if (failed != ZData::InvalidIndex)
                qDebug().noquote()
                    << QStringLiteral("Error getting data from Time Measurement: %1").arg(failed);
            mAlignmentComplete = true;
            break;
        }
        if (mInputs.isEmpty()) {
            mLastAlignedRow = row;
        } else {
            bool allFound = true;
            for (int i = 0; i < mInputs.size(); ++i) {
                if (aligned[i])
                    allFound = AlignInputAtTime(*mInputs.at(i), uint32_t(row), time, interleaved, written[i])
                        && allFound;
            }
            if (allFound)
                mLastAlignedRow = row;
            else if (limit)
                mAlignmentComplete = true;
        }
        ++row;
        if (row > lastReference)
            mAlignmentComplete = true;
    }
    mSliceStopwatch.Stop();
    int last = -1;
    for (ZDataInput* input : qAsConst(mInputs)) {
        input->FlushWriteCache();
        input->SetLastWrittenRow(limit ? mLastAlignedRow : int32_t(input->GetCount()) - 1);
        last = std::max(last, input->GetLastWrittenRow());
    }
    mAlignedRowCount = uint32_t(mLastAlignedRow + 1);
    if (limit || mInputs.isEmpty())
        last = mLastAlignedRow;
    if (mAlignmentComplete) {
        if (mBurstMode == FramesBurst && mAllInputsSegmentFinished) {
            for (ZDataInput* input : qAsConst(mInputs))
                input->SwapAlignedCaches();
        }
        if (change->mFlags & ZPendingChange::FlagPassDone)
            OnAlignmentPassDone();
        mSliceBudget = mSliceBudget > SliceDoublingLimitMs ? SliceBudgetAfterLongMs : SliceBudgetStartMs;
    } else {
        change->mFirstRow = limit ? mLastAlignedRow + 1 : row;
        if (last - start + 1 < SliceRowsWanted) {
            mSliceBudget
                = mSliceBudget < SliceDoublingLimitMs ? mSliceBudget * 2 : mSliceBudget + SliceBudgetStepMs;
            mSliceBudget = std::min(mSliceBudget, SliceBudgetCapMs);
        }
    }
    if (last != -1 && (mLastReportedRow == -1 || last > mLastReportedRow) && IsReportGateOpen(*change))
        RaisePassReport(*change, start, last,
            mBurstMode == FramesBurst ? ZData::ChangeFrameComplete : ZData::ChangeAppended);
    if (mAlignmentComplete)
        FinishPendingChange();
    SetInputsAccessMode(InputsAccessMode());
}

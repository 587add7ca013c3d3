#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCalculation.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/logging/ZCrashSignalHandler.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ZDataStatistics;

namespace {
constexpr uint32_t BlockSize = ZDataStatsCalculation::BlockRows;
constexpr int PollMilliseconds = 200;
constexpr int FlagCheckInterval = 1024;
// The latest block starts whose counted state is kept: about half a minute of a lesson's recording.
constexpr size_t KeptCheckpoints = 32;
constexpr int32_t SourceTypeTime = 1002;
constexpr int32_t SourceTypeIndex = 1006;

// Whether a read that did not succeed failed. An input without a data set has no chain to read and
// answers NoDataConnection: its owner's thread connects it, under the input's own lock, after a pass
// over its pair may have begun (a bundle connects its columns one after the other), or takes its
// connection away. Nothing failed then: the pass ends and goes on from the same row once the input is
// connected, whose change starts it again.
// Whether it was connected is asked before the read as well: connected between the read and the
// question, it answered NoDataConnection and then seemed connected all along.
bool ReadFailed(ZData::IDataRead& reader, bool connectedBefore, uint32_t result)
{
    return result != ZData::NoError
        && (result != ZData::NoDataConnection || (connectedBefore && reader.GetDataInfo()));
}

// Whether a read from the row met the end of what the reader holds now: its rows were cut since the
// pass counted them (a run's end trimmed at its Stop, also under rows aligned on it that are not cut
// yet) or are not written yet. The pass ends there and goes on with the change's notice, which tells it
// where to count from; nothing failed.
bool MetTheEnd(
    ZData::IDataRead& reader, const ZDataStatsCalculation::RowCopy& copy, uint32_t result, uint32_t start)
{
    if (result != ZData::InvalidIndex)
        return false;
    return (copy ? uint32_t(copy->size()) : std::min(reader.GetCount(), reader.GetUsableCount())) <= start;
}
} // namespace

ZDataStatsCalculation::ZDataStatsCalculation(const QString& name)
    : mName(name)
{
}

ZDataStatsCalculation::~ZDataStatsCalculation()
{
    {
        std::lock_guard<std::mutex> lock(mLock);
        mQuit = true;
        mStopRequested = true;
        mWakeCondition.notify_all();
    }
    // Released before the join: a worker waiting for a delivery would otherwise never end.
    CompletionCallback* callback = mCompletionCallback;
    if (callback)
        callback->Release();
    // No time limit: the pass tests the quit flag at every point, and deleting a running thread
    // would crash.
    JoinWorker(ULONG_MAX);
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    delete mCompletionCallback;
    mCompletionCallback = nullptr;
}

void ZDataStatsCalculation::SetSources(
    ZData::IDataRead* reader, ZData::IDataRead* xReader, uint32_t inputIndex)
{
    std::lock_guard<std::mutex> lock(mLock);
    mReader = reader;
    mXReader = xReader;
    mInputIndex = inputIndex;
}

ZData::IDataRead* ZDataStatsCalculation::GetReader() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mReader;
}

ZData::IDataRead* ZDataStatsCalculation::GetXReader() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mXReader;
}

void ZDataStatsCalculation::SetBundle(ZData::IDataBundle* bundle)
{
    std::lock_guard<std::mutex> lock(mLock);
    mBundle = bundle;
}

void ZDataStatsCalculation::SetSelectionId(const QUuid& selectionId)
{
    std::lock_guard<std::mutex> lock(mLock);
    mSelectionId = selectionId;
}

void ZDataStatsCalculation::SetInputState(const InputState& state)
{
    std::lock_guard<std::mutex> lock(mLock);
    mInputState = state;
}

void ZDataStatsCalculation::SetRowCopies(RowCopy values, RowCopy xValues)
{
    std::lock_guard<std::mutex> lock(mLock);
    mValues = std::move(values);
    mXValues = std::move(xValues);
}

uint64_t ZDataStatsCalculation::GetRequestedGeneration() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mRequestedGeneration;
}

void ZDataStatsCalculation::SetStatistics(const QList<ZPhysicalQuantity>& statistics)
{
    // A list of its own: the owner reads and replaces its copy on its thread, and a list still shared
    // with it would be written in place here once the owner let go of its share.
    QList<ZPhysicalQuantity> own = statistics;
    own.detach();
    std::lock_guard<std::mutex> lock(mLock);
    mStatistics = std::move(own);
}

QList<ZPhysicalQuantity> ZDataStatsCalculation::GetStatistics() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mStatistics;
}

ZPhysicalQuantity ZDataStatsCalculation::GetStatistic(int entry) const
{
    std::lock_guard<std::mutex> lock(mLock);
    if (entry < 0 || entry >= mStatistics.size()) {
        qDebug() << "ZDataStatsCalculation::GetStatistic : no entry" << entry;
        ZPhysicalQuantity none;
        none.SetValidFlag(false);
        return none;
    }
    return mStatistics.at(entry);
}

QList<ZPhysicalQuantity> ZDataStatsCalculation::GetPublishedStatistics() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mPublishedStatistics;
}

void ZDataStatsCalculation::SetIncludePreview(bool include)
{
    std::lock_guard<std::mutex> lock(mLock);
    mIncludePreview = include;
}

void ZDataStatsCalculation::SetStopRequested(bool stop)
{
    std::lock_guard<std::mutex> lock(mLock);
    mStopRequested = stop;
}

void ZDataStatsCalculation::SetQuit(bool quit)
{
    std::lock_guard<std::mutex> lock(mLock);
    mQuit = quit;
}

bool ZDataStatsCalculation::IsQuitRequested() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mQuit;
}

uint32_t ZDataStatsCalculation::GetNextIndex() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mNextIndex;
}

uint32_t ZDataStatsCalculation::GetValidCount() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mValidCount;
}

bool ZDataStatsCalculation::IsDone() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mDone;
}

void ZDataStatsCalculation::SetCompletionCallback(CompletionCallback* callback)
{
    DeleteCompletionCallback();
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    mCompletionCallback = callback;
}

void ZDataStatsCalculation::DeleteCompletionCallback()
{
    // Only the owner's thread writes the pointer, so reading it here unlocked is safe; releasing
    // outside the callback mutex lets a worker that waits inside DeliverResults return.
    CompletionCallback* callback = mCompletionCallback;
    if (!callback)
        return;
    callback->Release();
    {
        std::lock_guard<std::mutex> lock(mCallbackMutex);
        mCompletionCallback = nullptr;
    }
    delete callback;
}

void ZDataStatsCalculation::StartOrWake()
{
    if (!isRunning())
        start(QThread::InheritPriority);
    else
        Wake();
}

void ZDataStatsCalculation::Request(int32_t kind, uint32_t firstChangedRow)
{
    std::unique_lock<std::mutex> lock(mLock);
    mRequestKind = kind;
    if (kind == RequestFull || kind == RequestFullAgain) {
        if (mResetRequested) {
            mRestartRow = std::min(mRestartRow, firstChangedRow);
            lock.unlock();
            StartOrWake();
            return;
        }
        if (mStopRequested)
            return;
        mResetRequested = true;
        mRestartRow = firstChangedRow;
        ++mRequestedGeneration;
        // A pass under way ends at its next look at the flags; what it still delivers is of an older
        // generation, which the owner drops.
        mWakeCondition.notify_all();
        lock.unlock();
        StartOrWake();
    } else if (kind == RequestContinue) {
        if (mStopRequested)
            return;
        mMoreData = true;
        mIdle = false;
        // A worker in a pass looks at the flag before it waits again; waking it costs every append a
        // system call.
        const bool busy = mBusy;
        lock.unlock();
        if (!busy)
            StartOrWake();
    }
}

void ZDataStatsCalculation::RequestStop(bool stop)
{
    std::unique_lock<std::mutex> lock(mLock);
    mStopRequested = stop;
    // A reset still waiting would clear the stop and start the pass it was meant to prevent.
    if (stop)
        mResetRequested = false;
    // A pass under way ends at its next look at the flags and delivers nothing more.
    if (stop)
        mWakeCondition.notify_all();
}

void ZDataStatsCalculation::Quit()
{
    std::lock_guard<std::mutex> lock(mLock);
    mQuit = true;
    mWakeCondition.notify_all();
}

bool ZDataStatsCalculation::JoinWorker(unsigned long milliseconds)
{
    if (!wait(milliseconds))
        return false;
    // The worker's last step releases mLock; taking it orders its work before ours for tools that
    // do not see through the thread's own join.
    std::lock_guard<std::mutex> lock(mLock);
    return true;
}

void ZDataStatsCalculation::Wake()
{
    std::lock_guard<std::mutex> lock(mLock);
    mWakeCondition.notify_all();
}

void ZDataStatsCalculation::DeliverResults(const ZDataStatsCompleteArgs& results)
{
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (mCompletionCallback)
        mCompletionCallback->Invoke(results);
}

bool ZDataStatsCalculation::IsLive(ZData::IDataRead* reader) const
{
    ZData::IDataInfo* info = reader ? reader->GetDataInfo() : nullptr;
    return info && (info->IsCollecting() || info->IsMonitoring());
}

void ZDataStatsCalculation::run()
{
    ZCrashSignalHandler::PrepareThread();
    for (;;) {
        CalculatePass();
        ZData::IDataRead* reader = GetReader();
        const bool live = IsLive(reader);
        std::unique_lock<std::mutex> lock(mLock);
        if (mQuit)
            break;
        if (mResetRequested) {
            mResetRequested = false;
            ResetStateLocked();
            continue;
        }
        if (mIdle) {
            mWakeCondition.wait(lock, [this] { return mQuit || mResetRequested || !mIdle; });
            continue;
        }
        if (mMoreData) {
            mMoreData = false;
            continue;
        }
        if (!mStopRequested && (!mDone || live)) {
            mWakeCondition.wait_for(lock, std::chrono::milliseconds(PollMilliseconds),
                [this] { return mQuit || mResetRequested || mMoreData || mStopRequested; });
            continue;
        }
        mMoreData = false;
        mIdle = true;
    }
}

void ZDataStatsCalculation::ResetStateLocked()
{
    if (mStatistics.size() != EntryCount)
        mStatistics = InitStatisticsList();
    for (int i = 0; i < EntryCount; ++i) {
        ZPhysicalQuantity& entry = mStatistics[i];
        if (i <= Area) {
            const int32_t unit = entry.GetUnit();
            const double number = i == Minimum ? std::numeric_limits<double>::max()
                : i == Maximum                 ? -std::numeric_limits<double>::max()
                                               : 0.0;
            entry = ZPhysicalQuantity(number, unit);
        }
        entry.SetValidFlag(false);
    }
    mAcc = Accumulator();
    mTotal = 0;
    mNextIndex = 0;
    mValidCount = 0;
    mMoreData = false;
    mDone = false;
    mStopRequested = false;
    mIdle = false;
    mGeneration = mRequestedGeneration;
    mPublishedStatistics = mStatistics;
    // The next pass finds the state to take up once it knows its reader and rule.
    mResumeRow = mRestartRow;
    mRestartRow = 0;
    if (mResumeRow == 0)
        mCheckpoints.clear();
}

void ZDataStatsCalculation::ResumeFromCheckpointLocked(
    const PassInputs& inputs, const CountingRule& rule, uint32_t total)
{
    const uint32_t row = std::min(mResumeRow, total);
    mResumeRow = 0;
    if (row == 0)
        return;
    const CheckpointSource source { inputs.mReader, inputs.mXReader, rule, inputs.mIncludePreview,
        inputs.mSelectionId };
    if (!(source == mCheckpointSource)) {
        mCheckpoints.clear();
        return;
    }
    while (!mCheckpoints.empty() && mCheckpoints.back().mNext > row)
        mCheckpoints.pop_back();
    if (mCheckpoints.empty())
        return;
    const Checkpoint& taken = mCheckpoints.back();
    mAcc = taken.mAcc;
    mNextIndex = taken.mNext;
    ApplyAccumulatorLocked(mAcc, rule.mArea);
}

void ZDataStatsCalculation::KeepCheckpointLocked(
    const PassInputs& inputs, const CountingRule& rule, uint32_t next, const Accumulator& acc)
{
    if (next == 0 || next % BlockSize != 0)
        return;
    const CheckpointSource source { inputs.mReader, inputs.mXReader, rule, inputs.mIncludePreview,
        inputs.mSelectionId };
    if (!(source == mCheckpointSource)) {
        mCheckpoints.clear();
        mCheckpointSource = source;
    }
    if (!mCheckpoints.empty() && mCheckpoints.back().mNext >= next)
        return;
    // The end of a run is what changes while it records and at its Stop; a change further back counts
    // every row again.
    if (mCheckpoints.size() == KeptCheckpoints)
        mCheckpoints.pop_front();
    mCheckpoints.push_back({ next, acc });
}

bool ZDataStatsCalculation::ShouldEndPassLocked() const
{
    return mQuit || mResetRequested || mStopRequested;
}

void ZDataStatsCalculation::MergeBlock(Accumulator& acc, double count, double mean, double m2)
{
    if (count == 0.0)
        return;
    if (acc.mCount == 0.0) {
        acc.mCount = count;
        acc.mMean = mean;
        acc.mM2 = m2;
        return;
    }
    const double total = acc.mCount + count;
    const double delta = mean - acc.mMean;
    acc.mMean += delta * count / total;
    acc.mM2 += m2 + delta * delta * acc.mCount * count / total;
    acc.mCount = total;
}

void ZDataStatsCalculation::AddAreaStep(CompensatedSum& area, const ZDataValue& yc, const ZDataValue& yp,
    const ZDataValue& xc, const ZDataValue& xp)
{
    if (!yc.IsUsable() || !yp.IsUsable() || !xc.IsUsable() || !xp.IsUsable())
        return;
    const double y1 = yc.GetValue();
    const double y0 = yp.GetValue();
    const double x1 = xc.GetValue();
    const double x0 = xp.GetValue();
    if ((y0 < 0 && y1 < 0) || (y0 >= 0 && y1 >= 0)) {
        area.Add((y0 + y1) * (x1 - x0) / 2.0);
        return;
    }
    if (x1 == x0)
        return;
    const double slope = (y1 - y0) / (x1 - x0);
    const double crossing = x0 - y0 / slope;
    const double current = std::fabs((crossing - x1) * y1 / 2.0);
    const double previous = std::fabs((crossing - x0) * y0 / 2.0);
    area.Add(y0 < 0 ? current - previous : previous - current);
}

void ZDataStatsCalculation::ApplyAccumulatorLocked(const Accumulator& acc, bool area)
{
    if (mStatistics.size() != EntryCount)
        mStatistics = InitStatisticsList();
    auto set = [this](int entry, double number, bool valid) {
        ZPhysicalQuantity& quantity = mStatistics[entry];
        quantity = ZPhysicalQuantity(number, quantity.GetUnit());
        quantity.SetValidFlag(valid);
    };
    const bool any = acc.mCount > 0.0;
    if (any) {
        set(Minimum, acc.mMinimum, true);
        set(Maximum, acc.mMaximum, true);
        set(Mean, acc.mShift + acc.mMean, true);
    }
    if (acc.mCount > 1.0)
        set(StandardDeviation, std::sqrt(acc.mM2 / (acc.mCount - 1.0)), true);
    else
        set(StandardDeviation, 0.0, false);
    set(Count, acc.mCount, true);
    if (area && acc.mHasArea)
        set(Area, acc.mArea.Get(), true);
    mValidCount = static_cast<uint32_t>(acc.mCount);
}

// Holds the calculation busy for one pass: whichever way the pass ends, busy is cleared, and done
// takes the outcome the pass chose (or keeps its value when it chose none).
class ZDataStatsCalculation::BusyScope
{
public:
    explicit BusyScope(ZDataStatsCalculation& calculation)
        : mCalculation(calculation)
    {
    }
    ~BusyScope()
    {
        if (mEnded)
            return;
        std::lock_guard<std::mutex> lock(mCalculation.mLock);
        mCalculation.mBusy = false;
        if (mOutcome != Outcome::Keep)
            mCalculation.mDone = mOutcome == Outcome::Done;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // The pass ends with everything counted, or because it was told to end.
    void EndDone() { mOutcome = Outcome::Done; }
    // The pass ends with values left for the next one.
    void EndNotDone() { mOutcome = Outcome::NotDone; }
    // Not busy from now on, while the caller holds the lock; done stays as the pass set it.
    void EndLocked()
    {
        mCalculation.mBusy = false;
        mEnded = true;
    }

private:
    enum class Outcome { Keep, Done, NotDone };
    ZDataStatsCalculation& mCalculation;
    Outcome mOutcome = Outcome::Keep;
    bool mEnded = false;
};

bool ZDataStatsCalculation::SnapshotInputs(PassInputs& inputs)
{
    std::lock_guard<std::mutex> lock(mLock);
    if (mBusy)
        return false;
    if (ShouldEndPassLocked()) {
        mDone = true;
        return false;
    }
    if (!mReader)
        return false;
    mBusy = true;
    inputs.mReader = mReader;
    inputs.mXReader = mXReader;
    inputs.mBundle = mBundle;
    inputs.mSelectionId = mSelectionId;
    inputs.mState = mInputState;
    inputs.mIncludePreview = mIncludePreview;
    inputs.mValues = mValues;
    inputs.mXValues = mXValues;
    return true;
}

ZDataStatsCalculation::CountingRule ZDataStatsCalculation::ChooseCountingRule(
    const PassInputs& inputs, uint32_t& count)
{
    // Which points count and whether the area is computed, by what the x input is.
    const InputState& state = inputs.mState;
    CountingRule rule;
    rule.mSelectionOnly = state.mOwnSelection;
    if (inputs.mXReader && inputs.mXReader->GetDataInfo()) {
        if (state.mSourceType == SourceTypeTime) {
            rule.mArea = rule.mSelectionOnly = state.mInput1Selection;
            rule.mXChecks = true;
        } else if (state.mSourceType == SourceTypeIndex) {
            rule.mArea = state.mInput1Selection;
            rule.mSelectionOnly = state.mOwnSelection || state.mInput1Selection;
            rule.mXChecks = true;
        } else {
            count = std::min(count, CountRows(inputs.mXReader, inputs.mXValues));
            rule.mArea = true;
            const bool otherIndependent
                = state.mOtherSourceType == SourceTypeTime || state.mOtherSourceType == SourceTypeIndex;
            rule.mSelectionOnly = state.mOwnSelection || (!otherIndependent && state.mOtherSelection);
        }
    }
    rule.mPaired = state.mPaired && inputs.mXReader;
    rule.mReadX = rule.mArea || rule.mXChecks || rule.mPaired;
    return rule;
}

bool ZDataStatsCalculation::ReadBlock(
    const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t count, Block& block)
{
    block.mDelivered = count;
    const bool connectedBefore = inputs.mReader->GetDataInfo() != nullptr;
    const uint32_t result = ReadRows(inputs.mReader, inputs.mValues, start, block.mDelivered, block.mYs);
    if (result != ZData::NoError) {
        // The counted values stay counted: the next pass retries from the same point.
        if (MetTheEnd(*inputs.mReader, inputs.mValues, result, start))
            return false;
        if (ReadFailed(*inputs.mReader, connectedBefore, result)
            && mLoggedReadFailure.exchange(result) != result)
            qDebug() << "ZDataStatsCalculation::CalculatePass : reading" << mName << "failed with" << result;
        return false;
    }
    if (block.mYs.isEmpty())
        return false;
    block.mSize = block.mYs.size();
    if (rule.mReadX) {
        uint32_t xDelivered = count;
        const bool xConnectedBefore = inputs.mXReader->GetDataInfo() != nullptr;
        const uint32_t xResult = ReadRows(inputs.mXReader, inputs.mXValues, start, xDelivered, block.mXs);
        if (xResult != ZData::NoError) {
            if (MetTheEnd(*inputs.mXReader, inputs.mXValues, xResult, start))
                return false;
            if (ReadFailed(*inputs.mXReader, xConnectedBefore, xResult)
                && mLoggedReadFailure.exchange(xResult) != xResult)
                qDebug() << "ZDataStatsCalculation::CalculatePass : reading x of" << mName << "failed with"
                         << xResult;
            return false;
        }
        block.mSize = std::min(block.mSize, block.mXs.size());
    }
    mLoggedReadFailure = 0;
    return true;
}

uint32_t ZDataStatsCalculation::ReadRows(
    ZData::IDataRead* reader, const RowCopy& copy, uint32_t start, uint32_t& count, QVector<ZDataValue>& out)
{
    if (!copy)
        return reader->GetValues(start, count, out);
    const uint32_t size = uint32_t(copy->size());
    if (start >= size)
        return ZData::InvalidIndex;
    count = std::min(count, size - start);
    out = copy->mid(int(start), int(count));
    return ZData::NoError;
}

uint32_t ZDataStatsCalculation::CountRows(ZData::IDataRead* reader, const RowCopy& copy)
{
    return copy ? uint32_t(copy->size()) : reader->GetCount();
}

void ZDataStatsCalculation::AccumulateArea(const PassInputs& inputs, const CountingRule& rule,
    Accumulator& acc, uint32_t index, const ZDataValue& y, const ZDataValue& x)
{
    bool step = acc.mPrevIndex != ZData::NoIndex;
    // Within a selection the area bridges only points of one selected range.
    if (step && rule.mSelectionOnly)
        step = (acc.mPrevY.HasFlags(ZData::AttributeSelection)
                   || acc.mPrevX.HasFlags(ZData::AttributeSelection))
            && inputs.mBundle && InOneSelectedRange(inputs, acc, acc.mPrevIndex, index);
    if (step)
        AddAreaStep(acc.mArea, y, acc.mPrevY, x, acc.mPrevX);
    else if (acc.mPrevIndex != ZData::NoIndex)
        acc.mStepRefused = true;
    if (acc.mFirstIndex == ZData::NoIndex) {
        acc.mFirstIndex = index;
        acc.mFirstX = x;
        acc.mFirstY = y;
    }
    acc.mHasArea = true;
    acc.mPrevX = x;
    acc.mPrevY = y;
    acc.mPrevIndex = index;
}

bool ZDataStatsCalculation::InOneSelectedRange(
    const PassInputs& inputs, Accumulator& acc, uint32_t first, uint32_t last)
{
    if (acc.mInRangeFirst <= first && last <= acc.mInRangeLast)
        return true;
    const auto inOne = [&](uint32_t to) {
        return inputs.mBundle->QuerySelection(
                   inputs.mState.mInputToken, inputs.mSelectionId, int(first), int(to))
            == 1;
    };
    if (!inOne(last))
        return false;
    // Rows inside one range are inside it from any row of them to any later one: how far the range goes
    // within the block is found by doubling strides, then bisection, so that a short range costs few
    // questions, and the steps up to there are not asked again.
    uint32_t reach = last;
    uint32_t beyond = std::max(last, acc.mBlockLast);
    for (uint32_t stride = 1; reach < beyond; stride *= 2) {
        const uint32_t probe = reach + std::min(stride, beyond - reach);
        if (!inOne(probe)) {
            beyond = probe - 1;
            break;
        }
        reach = probe;
    }
    while (reach < beyond) {
        const uint32_t middle = reach + (beyond - reach + 1) / 2;
        if (inOne(middle))
            reach = middle;
        else
            beyond = middle - 1;
    }
    acc.mInRangeFirst = first;
    acc.mInRangeLast = reach;
    return true;
}

// Not inlined: alone, the loop keeps its sums in registers (inside the block's loop, with its lock
// calls, the compiler kept them in memory, a store and a load on every value's sum).
template <bool ReadX, bool WithArea>
Q_NEVER_INLINE void ZDataStatsCalculation::CountRange(const PassInputs& inputs, const CountingRule& rule,
    uint32_t start, const Block& block, int from, int to, Accumulator& acc, BlockSums& sums)
{
    // Which values count, taken apart once: a value is left out by any of these flags.
    const uint32_t refused
        = ZData::AttributeExclusion | (inputs.mIncludePreview ? 0u : uint32_t(ZData::AttributePreview));
    const bool xChecks = ReadX && rule.mXChecks;
    const bool paired = ReadX && rule.mPaired;
    const bool selectionOnly = rule.mSelectionOnly;
    const bool area = rule.mArea;
    const ZDataValue* const ys = block.mYs.constData();
    const ZDataValue* const xs = ReadX ? block.mXs.constData() : nullptr;
    // A row counts when its own values and flags let it (admitted) and, in a selection, it is marked.
    const auto admitted = [&](int i) {
        if ((ys[i].GetAttribute() & refused) != 0 || !ys[i].IsUsable())
            return false;
        if (paired && !xs[i].IsUsable())
            return false;
        return !xChecks || (xs[i].GetAttribute() & ZData::AttributeExclusion) == 0;
    };
    const auto marked = [&](int i) {
        return !selectionOnly || (ys[i].GetAttribute() & ZData::AttributeSelection) != 0
            || (area && ReadX && (xs[i].GetAttribute() & ZData::AttributeSelection) != 0);
    };
    const auto counts = [&](int i) { return admitted(i) && marked(i); };
    double* const shiftedValues = sums.mShifted;
    size_t n = sums.mCount;
    double shift = sums.mShift;
    double minimum = sums.mMinimum;
    double maximum = sums.mMaximum;
    // The first value ever counted is the shift and the first minimum and maximum: found before the
    // loop, which then tests nothing but the flags.
    if (!sums.mShiftKnown && n == 0) {
        for (int i = from; i < to; ++i) {
            if (counts(i)) {
                shift = minimum = maximum = ys[i].GetValue();
                break;
            }
        }
    }
    bool leftOut = sums.mLeftOut;
    for (int i = from; i < to; ++i) {
        if (!admitted(i))
            continue;
        if (!marked(i)) {
            leftOut = true;
            continue;
        }
        const double value = ys[i].GetValue();
        // What std::min and std::max answer, without the references that keep the sums in memory.
        minimum = value < minimum ? value : minimum;
        maximum = maximum < value ? value : maximum;
        const double shifted = value - shift;
        shiftedValues[n++] = shifted;
        if (WithArea)
            AccumulateArea(inputs, rule, acc, start + static_cast<uint32_t>(i), ys[i], xs[i]);
    }
    sums.mLeftOut = leftOut;
    sums.mCount = n;
    sums.mShift = shift;
    sums.mMinimum = minimum;
    sums.mMaximum = maximum;
}

uint32_t ZDataStatsCalculation::SkipUnselectable(
    const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t total)
{
    if (!rule.mSelectionOnly)
        return start;
    const uint32_t first = inputs.mState.mSelectableFirst;
    const uint32_t last = inputs.mState.mSelectableLast;
    // Nothing from here on can count.
    if (first > last || start > last || first >= total)
        return std::max(start, total);
    if (uint64_t(start) + BlockSize > first)
        return start;
    // Whole blocks only: the blocks read after them are the ones a pass reading every block reads,
    // so their sums, and the merged results, come out the same.
    return start + (first - start) / BlockSize * BlockSize;
}

ZDataStatsCalculation::BlockEnd ZDataStatsCalculation::AccumulateBlock(const PassInputs& inputs,
    const CountingRule& rule, bool live, uint32_t start, const Block& block, BlockSummary& summary,
    std::vector<double>& counted)
{
    // The counted values of the block, shifted by the first of them; their mean and squared deviations
    // are taken in a second pass over this short buffer, which is exact enough and needs no division
    // per point.
    if (counted.size() < size_t(block.mSize))
        counted.resize(size_t(block.mSize));
    BlockSums sums { 0.0, counted.data(), 0.0, 0, false, 0.0, false };
    // The area's steps inside the block; the step from the block before is the merge's. What was found
    // of the selected ranges holds for this block.
    Accumulator area;
    area.mBlockLast = start + static_cast<uint32_t>(std::max(block.mSize, 1)) - 1;
    for (int chunk = 0; chunk < block.mSize; chunk += FlagCheckInterval) {
        // The flags are looked at every few points: often enough to end a pass at once, rarely
        // enough that the lock costs nothing next to the sums.
        {
            std::lock_guard<std::mutex> lock(mLock);
            if (ShouldEndPassLocked())
                return BlockEnd::Stopped;
            if (mMoreData && !live)
                return BlockEnd::MoreData;
        }
        const int end = std::min(block.mSize, chunk + FlagCheckInterval);
        if (rule.mArea)
            CountRange<true, true>(inputs, rule, start, block, chunk, end, area, sums);
        else if (rule.mReadX)
            CountRange<true, false>(inputs, rule, start, block, chunk, end, area, sums);
        else
            CountRange<false, false>(inputs, rule, start, block, chunk, end, area, sums);
    }
    const size_t n = sums.mCount;
    summary = BlockSummary();
    summary.mRows = block.mSize;
    summary.mCount = double(n);
    summary.mShift = sums.mShift;
    summary.mMinimum = sums.mMinimum;
    summary.mMaximum = sums.mMaximum;
    // The block's mean and squares from compensated sums over its buffer: the same digits as the
    // calculator's running sums give.
    const double* const shifted = sums.mShifted;
    const double blockMean
        = n == 0 ? 0.0 : CompensatedTotal(n, [shifted](size_t k) { return shifted[k]; }) / summary.mCount;
    summary.mMean = blockMean;
    summary.mM2 = CompensatedTotal(n, [shifted, blockMean](size_t k) {
        const double deviation = shifted[k] - blockMean;
        return deviation * deviation;
    });
    summary.mByValues = !sums.mLeftOut && !area.mStepRefused;
    if (area.mHasArea) {
        summary.mArea = area.mArea;
        summary.mFirstIndex = area.mFirstIndex;
        summary.mFirstX = area.mFirstX;
        summary.mFirstY = area.mFirstY;
        summary.mLastIndex = area.mPrevIndex;
        summary.mLastX = area.mPrevX;
        summary.mLastY = area.mPrevY;
    }
    return BlockEnd::Counted;
}

bool ZDataStatsCalculation::PublishBlock(const PassInputs& inputs, const CountingRule& rule, bool live,
    uint32_t total, uint32_t next, const Accumulator& acc)
{
    ZDataStatsCompleteArgs progress;
    {
        std::lock_guard<std::mutex> lock(mLock);
        if (ShouldEndPassLocked())
            return false;
        mNextIndex = next;
        mAcc = acc;
        KeepCheckpointLocked(inputs, rule, next, acc);
        ApplyAccumulatorLocked(acc, rule.mArea);
        if (!live || mQuit)
            return true;
        const int percent = total == 0 ? 0 : static_cast<int>(uint64_t(mNextIndex) * 100u / total);
        progress = ZDataStatsCompleteArgs(mStatistics, false, percent);
        progress.mGeneration = mGeneration;
    }
    DeliverResults(progress);
    return true;
}

void ZDataStatsCalculation::FinishPass(const CountingRule& rule, uint32_t total, BusyScope& busy)
{
    ZDataStatsCompleteArgs final;
    {
        std::lock_guard<std::mutex> lock(mLock);
        // Not busy before the delivery, which may wait for the owner while it asks for a new pass.
        busy.EndLocked();
        if (mNextIndex != total || mDone || ShouldEndPassLocked())
            return;
        if (mStatistics.size() != EntryCount)
            mStatistics = InitStatisticsList();
        // A selection without a single counted point has no statistics, only its points.
        if (rule.mSelectionOnly && mValidCount == 0) {
            for (ZPhysicalQuantity& entry : mStatistics)
                entry.SetValidFlag(false);
        }
        mStatistics[NumberOfPoints]
            = ZPhysicalQuantity(double(mNextIndex), mStatistics[NumberOfPoints].GetUnit());
        mStatistics[NumberOfPoints].SetValidFlag(true);
        const bool complete = mTotal == mNextIndex;
        mDone = complete;
        mPublishedStatistics = mStatistics;
        if (mQuit)
            return;
        final = ZDataStatsCompleteArgs(mStatistics, complete, 100);
        final.mGeneration = mGeneration;
    }
    DeliverResults(final);
}

void ZDataStatsCalculation::CalculatePass()
{
    PassInputs inputs;
    if (!SnapshotInputs(inputs))
        return;
    BusyScope busy(*this);

    const bool live = IsLive(inputs.mReader);
    uint32_t total = CountRows(inputs.mReader, inputs.mValues);
    const CountingRule rule = ChooseCountingRule(inputs, total);
    {
        std::lock_guard<std::mutex> lock(mLock);
        mTotal = total;
        if (total == ZData::NoIndex) {
            qDebug() << "ZDataStatsCalculation::CalculatePass : reader of" << mName << "is gone";
            mQuit = true;
            return;
        }
        ResumeFromCheckpointLocked(inputs, rule, total);
        // Values were deleted below what was counted: the owner restarts on deletions.
        if (mNextIndex > total || (mNextIndex != 0 && mNextIndex == total && !live)) {
            busy.EndDone();
            return;
        }
    }

    KeepBlocksFor(inputs, rule, live);
    uint32_t remaining = total - GetNextIndex();
    Block block;
    std::vector<double> counted;
    counted.reserve(BlockSize);
    while (remaining != 0) {
        uint32_t start = 0;
        Accumulator acc;
        {
            std::lock_guard<std::mutex> lock(mLock);
            start = mNextIndex;
            if (start >= total || ShouldEndPassLocked()) {
                busy.EndDone();
                return;
            }
            acc = mAcc;
        }
        const uint32_t skipped = SkipUnselectable(inputs, rule, start, total);
        if (skipped != start) {
            // Values there are only read to be left out: the pass goes on past them as if it had.
            {
                std::lock_guard<std::mutex> lock(mLock);
                mDone = false;
            }
            if (!PublishBlock(inputs, rule, live, total, skipped, acc)) {
                busy.EndDone();
                return;
            }
            remaining -= std::min(remaining, skipped - start);
            continue;
        }
        // Up to the next block start, where the counted state is kept.
        const uint32_t rows = std::min(remaining, BlockSize - start % BlockSize);
        BlockSummary summary;
        const bool kept = TakeKeptBlock(inputs, rule, start, rows, summary);
        if (!kept && !ReadBlock(inputs, rule, start, rows, block)) {
            busy.EndNotDone();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mLock);
            mDone = false;
        }
        if (!kept) {
            switch (AccumulateBlock(inputs, rule, live, start, block, summary, counted)) {
            case BlockEnd::Stopped:
                busy.EndDone();
                return;
            case BlockEnd::MoreData:
                busy.EndNotDone();
                return;
            case BlockEnd::Counted:
                break;
            }
            KeepBlock(start, summary);
        }
        MergeSummary(inputs, rule, start, summary, acc);
        if (!PublishBlock(inputs, rule, live, total, start + static_cast<uint32_t>(summary.mRows), acc)) {
            busy.EndDone();
            return;
        }
        remaining -= std::min(remaining, kept ? rows : std::max<uint32_t>(block.mDelivered, 1u));
    }
    FinishPass(rule, total, busy);
}

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QDebug>

#include <algorithm>
#include <functional>

// Reads of the pass's inputs, each under mReadMutex and only while no input of the pass has been
// forgotten and the pass is still wanted: a forgotten input may already be deleted.
class ZSelectionThread::ChunkRead
{
public:
    ChunkRead(ZSelectionThread& thread, const Pass& pass)
        : mThread(thread)
        , mPass(pass)
        , mLock(thread.mReadMutex)
    {
    }
    bool IsAllowed() const
    {
        return mThread.mGeneration.load() == mPass.mGeneration && !mThread.IsAbandoned();
    }

private:
    ZSelectionThread& mThread;
    const Pass& mPass;
    std::lock_guard<std::mutex> mLock;
};

namespace {
// The first row from which on the predicate holds, for a predicate that holds from some row on; count
// where it holds for none. False when a row could not be read or is no number.
bool FirstRowWhere(ZData::IDataRead& input, uint32_t count,
    const std::function<bool(const ZDataValue&)>& holds, uint32_t& row)
{
    uint32_t low = 0;
    uint32_t high = count;
    ZDataValue value;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (input.GetValue(middle, value) != ZData::NoError || !value.IsUsable())
            return false;
        if (holds(value))
            high = middle;
        else
            low = middle + 1;
    }
    row = low;
    return true;
}

// ZSelection::ContainsValue of one selection, asked of every row of a pass: with both ends usable
// numbers, as a range's ends are, a value is inside when it is a usable number within the ends' tolerance
// of the range, tested here without a call per comparison; other ends are asked as the selection asks.
class RangeTest
{
public:
    explicit RangeTest(const ZSelection& selection)
        : mSelection(selection)
        , mPlain(selection.mType == ZSelection::ValueRange && selection.mLowerValue.IsUsable()
              && selection.mUpperValue.IsUsable())
        , mLower(selection.mLowerValue.GetValue())
        , mUpper(selection.mUpperValue.GetValue())
    {
    }
    bool Contains(const ZDataValue& value) const
    {
        if (!mPlain)
            return mSelection.ContainsValue(value);
        const double v = value.GetValue();
        return value.IsUsable() && CompareWithTolerance(mLower, v, ZDataValue::Tolerance) != 1
            && CompareWithTolerance(v, mUpper, ZDataValue::Tolerance) != 1;
    }

private:
    const ZSelection& mSelection;
    const bool mPlain;
    const double mLower;
    const double mUpper;
};
} // namespace

bool ZSelectionThread::FindRisingStretch(
    ZData::IDataRead& input, const ZSelection& selection, uint32_t count, uint32_t& from, uint32_t& end)
{
    auto* column = dynamic_cast<ZDataInput*>(&input);
    ZData::IDataInfo* info = input.GetDataInfo();
    // Rows aligned from another input are not the data set's in order.
    if (count < 2 || !column || column->HasAlignedCache() || !info || !info->IsDependentIncreasing())
        return false;
    const auto atOrAboveLower = [&](const ZDataValue& v) { return selection.mLowerValue.IsLessOrEqual(v); };
    const auto aboveUpper = [&](const ZDataValue& v) { return !v.IsLessOrEqual(selection.mUpperValue); };
    uint32_t first = 0;
    uint32_t past = 0;
    if (!FirstRowWhere(input, count, atOrAboveLower, first) || !FirstRowWhere(input, count, aboveUpper, past))
        return false;
    // The input's values rise as its data set's do, unless an adapter turned them round: the ends say.
    ZDataValue head;
    ZDataValue tail;
    if (input.GetValue(0, head) != ZData::NoError || input.GetValue(count - 1, tail) != ZData::NoError
        || !head.IsUsable() || !tail.IsUsable() || !head.IsLessOrEqual(tail))
        return false;
    from = first;
    end = std::max(first, past);
    return true;
}

ZSelectionThread::ChunkFacts ZSelectionThread::LearnChunk(
    const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys)
{
    ChunkFacts facts;
    facts.mKnown = true;
    const int count = std::min(xs.size(), ys.size());
    if (count == 0)
        return facts;
    facts.mFirstX = xs.first();
    facts.mFirstY = ys.first();
    facts.mLastX = xs.at(count - 1);
    facts.mLastY = ys.at(count - 1);
    bool usable = true;
    bool excluded = false;
    int xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    for (int i = 0; i < count; ++i) {
        const ZDataValue& x = xs.at(i);
        const ZDataValue& y = ys.at(i);
        usable = usable && x.IsUsable() && y.IsUsable();
        excluded = excluded || x.HasFlags(ZData::AttributeExclusion) || y.HasFlags(ZData::AttributeExclusion);
        xLow = x.GetValue() < xs.at(xLow).GetValue() ? i : xLow;
        xHigh = xs.at(xHigh).GetValue() < x.GetValue() ? i : xHigh;
        yLow = y.GetValue() < ys.at(yLow).GetValue() ? i : yLow;
        yHigh = ys.at(yHigh).GetValue() < y.GetValue() ? i : yHigh;
    }
    facts.mUsable = usable;
    facts.mExcluded = excluded;
    facts.mXMinimum = xs.at(xLow);
    facts.mXMaximum = xs.at(xHigh);
    facts.mYMinimum = ys.at(yLow);
    facts.mYMaximum = ys.at(yHigh);
    return facts;
}

ZSelectionThread::ChunkVerdict ZSelectionThread::Judge(
    const ChunkFacts& facts, const ZSelection& x, const ZSelection& y)
{
    // The comparisons of usable values keep their order: a value at or beyond an extreme compares with
    // a bound as the extreme does, so the extremes answer for every row between them.
    if (!facts.mUsable || x.mType != ZSelection::ValueRange || y.mType != ZSelection::ValueRange)
        return ChunkVerdict::Read;
    for (const ZDataValue* bound : { &x.mLowerValue, &x.mUpperValue, &y.mLowerValue, &y.mUpperValue }) {
        if (!bound->IsUsable())
            return ChunkVerdict::Read;
    }
    const auto holds = [](const ZSelection& range, const ZDataValue& low, const ZDataValue& high) {
        return range.ContainsValue(low) && range.ContainsValue(high);
    };
    const auto misses = [](const ZSelection& range, const ZDataValue& low, const ZDataValue& high) {
        return !range.mLowerValue.IsLessOrEqual(high) || !low.IsLessOrEqual(range.mUpperValue);
    };
    if (holds(x, facts.mXMinimum, facts.mXMaximum) && holds(y, facts.mYMinimum, facts.mYMaximum))
        return ChunkVerdict::AllInside;
    if (misses(x, facts.mXMinimum, facts.mXMaximum) || misses(y, facts.mYMinimum, facts.mYMaximum))
        return ChunkVerdict::NoneInside;
    return ChunkVerdict::Read;
}

void ZSelectionThread::KeepFactsFor(const Pass& pass)
{
    const uint64_t forgotten = mForgotten.load();
    if (pass.mValuesChanges != 0 && pass.mInputX == mFactsX && pass.mInputY == mFactsY
        && pass.mValuesChanges == mFactsValues && forgotten == mFactsForgotten)
        return;
    mChunkFacts.clear();
    mFactsX = pass.mInputX;
    mFactsY = pass.mInputY;
    mFactsValues = pass.mValuesChanges;
    mFactsForgotten = forgotten;
}

ZSelectionThread::ZSelectionThread()
    : mOwnerHasQueue(WinThreadWithMessageQueue::GetCurrentThreadQueue() != nullptr)
    , mCompletion(std::make_unique<Completion>(this, &ZSelectionThread::OnUpdateSelection))
{
}

ZSelectionThread::~ZSelectionThread()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopRequested = true;
        mWakeCondition.notify_all();
    }
    wait();
    std::lock_guard<std::mutex> joined(mMutex);
    std::lock_guard<std::mutex> lock(mCompletionMutex);
    mCompletion.reset();
}

void ZSelectionThread::Start(const ZSelection& selectionX, const ZSelection& selectionY,
    ZData::IDataRead* inputX, ZData::IDataRead* inputY, uint64_t valuesChanges)
{
    // Worked out here, on the owner's thread: the worker touches nothing but the inputs' reading face.
    const ZDataToken subSelectionToken = DataSetTokenOf(dynamic_cast<ZDataInput*>(inputY), true);
    // Rows still being recorded may change without a count of the owner's.
    const auto live = [](ZData::IDataRead* input) {
        ZData::IDataInfo* info = input ? input->GetDataInfo() : nullptr;
        return info && (info->IsCollecting() || info->IsMonitoring());
    };
    if (live(inputX) || live(inputY))
        valuesChanges = 0;
    bool loopEnded = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSelectionX = selectionX;
        mSelectionY = selectionY;
        mInputX = inputX;
        mInputY = inputY;
        mValuesChanges = valuesChanges;
        mSubSelectionToken = subSelectionToken;
        mResults.clear();
        mRestartRequested = true;
        mStopRequested = false;
        mWakeCondition.notify_all();
        loopEnded = mLoopEnded;
    }
    if (isRunning() && !loopEnded)
        return;
    // A loop that has ended may still be leaving run; it is joined before it starts again.
    wait();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLoopEnded = false;
    }
    start(QThread::InheritPriority);
}

bool ZSelectionThread::Stop(unsigned long waitMs)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopRequested = true;
        mWakeCondition.notify_all();
    }
    const bool ended = waitMs > 0 ? wait(waitMs) : !isRunning();
    std::lock_guard<std::mutex> lock(mMutex);
    mResults.clear();
    return ended;
}

void ZSelectionThread::ForgetInput(ZData::IDataRead* input)
{
    ++mForgotten;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!input || (mInputX != input && mInputY != input))
            return;
        if (mInputX == input)
            mInputX = nullptr;
        if (mInputY == input)
            mInputY = nullptr;
        ++mGeneration;
        mResults.clear();
    }
    // A chunk read that began before the new generation ends first; later ones see it and stop.
    std::lock_guard<std::mutex> reading(mReadMutex);
}

QVector<ZSelection> ZSelectionThread::GetResults() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mResults;
}

void ZSelectionThread::DeleteWhenFinished(ZSelectionThread* thread)
{
    if (!thread)
        return;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It may have ended before the connection was made; a second deleteLater is harmless.
    if (thread->isFinished())
        thread->deleteLater();
}

void ZSelectionThread::run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mStopRequested) {
        if (!mRestartRequested) {
            // Both flags are tested under the lock, so a Start between the pass and the wait is kept.
            mWakeCondition.wait(lock, [this] { return mRestartRequested || mStopRequested; });
            continue;
        }
        mRestartRequested = false;
        mResults.clear();
        const Pass pass { mSelectionX, mSelectionY, mInputX, mInputY, mSubSelectionToken, mGeneration.load(),
            mValuesChanges };
        lock.unlock();
        RunPass(pass);
        lock.lock();
    }
    mLoopEnded = true;
}

void ZSelectionThread::RunPass(const Pass& pass)
{
    const ZSelection& x = pass.mSelectionX;
    const ZSelection& y = pass.mSelectionY;
    ZSelectionManager* manager = ZSelectionManager::Existing();
    if (x.mType != ZSelection::ValueRange || !x.mActive || !y.mActive || !manager)
        return;
    if (!manager->FindSet(x.mSelectionID) || !manager->FindSet(y.mSelectionID))
        return;
    if (!pass.mInputX || !pass.mInputY)
        return;

    KeepFactsFor(pass);
    ZSelectionSummary summary;
    uint32_t lowest = ZSelection::NoIndex;
    uint32_t highest = 0;
    uint32_t remaining = 0;
    uint32_t from = 0;
    {
        ChunkRead read(*this, pass);
        if (!read.IsAllowed())
            return;
        remaining = std::min(pass.mInputX->GetCount(), pass.mInputY->GetCount());
        // Where x rises row by row (a time column), its range is one stretch of rows: only those are
        // read, not a long run's rows before and after the box.
        uint32_t end = remaining;
        if (FindRisingStretch(*pass.mInputX, x, remaining, from, end))
            remaining = end - from;
        else
            from = 0;
    }
    // A run of rows inside both ranges, with the values of its ends; false when the pass is abandoned.
    const auto addRun = [&](uint32_t first, uint32_t last, bool runExcluded, const ZDataValue& firstX,
                            const ZDataValue& firstY, const ZDataValue& lastX, const ZDataValue& lastY) {
        if (summary.mCount == 0) {
            summary.mFirstIndex = first;
            summary.mFirstX = firstX;
            summary.mFirstY = firstY;
        }
        lowest = std::min(lowest, first);
        highest = std::max(highest, last);
        summary.mLastIndex = last;
        summary.mLastX = lastX;
        summary.mLastY = lastY;

        ZSelection run(ZExperimentUIDManager::Instance().CreateUID(), pass.mSubSelectionToken);
        run.SetIndexRange(first, last);
        run.mIndexResolved = true;
        run.mInternal = true;
        run.mParentID = y.mSelectionID;
        run.mActive = y.mActive;
        run.mExcluded = runExcluded;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mRestartRequested || mStopRequested)
                return false;
            mResults.append(run);
        }
        summary.mCount += int32_t(last - first + 1);
        return true;
    };
    // The selections' rows found so far; false when the pass is abandoned.
    const auto chunkDone = [&] {
        std::lock_guard<std::mutex> lock(mMutex);
        for (ZSelection* selection : { &mSelectionX, &mSelectionY }) {
            selection->mLowerIndex = lowest;
            selection->mUpperIndex = highest;
        }
        return !(mRestartRequested || mStopRequested);
    };
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    const RangeTest xRange(x);
    const RangeTest yRange(y);
    const auto inside = [&](int i) { return xRange.Contains(xs.at(i)) && yRange.Contains(ys.at(i)); };
    const auto excluded = [&](int i) {
        return xs.at(i).HasFlags(ZData::AttributeExclusion) || ys.at(i).HasFlags(ZData::AttributeExclusion);
    };
    const bool learning = pass.mValuesChanges != 0;
    for (uint32_t start = from; remaining > 0;) {
        // Chunks begin at multiples of their length, so that a chunk holds the same rows in every pass.
        const uint32_t offset = start % ChunkRows;
        const uint32_t wanted = std::min(remaining, ChunkRows - offset);
        const bool whole = learning && offset == 0 && wanted == ChunkRows;
        const size_t chunk = start / ChunkRows;
        const ChunkVerdict verdict = whole && chunk < mChunkFacts.size() && mChunkFacts[chunk].mKnown
            ? Judge(mChunkFacts[chunk], x, y)
            : ChunkVerdict::Read;
        if (verdict != ChunkVerdict::Read) {
            const ChunkFacts& facts = mChunkFacts[chunk];
            if (IsAbandoned()
                || (verdict == ChunkVerdict::AllInside
                    && !addRun(start, start + ChunkRows - 1, facts.mExcluded, facts.mFirstX, facts.mFirstY,
                        facts.mLastX, facts.mLastY))
                || !chunkDone())
                return;
            remaining -= ChunkRows;
            start += ChunkRows;
            continue;
        }
        uint32_t xCount = wanted;
        uint32_t yCount = xCount;
        {
            ChunkRead read(*this, pass);
            // Looked at again between the two reads: a worker let go of by its set is reached by no
            // input that goes, and its stop keeps it off the other input.
            if (!read.IsAllowed() || pass.mInputX->GetValues(start, xCount, xs) != ZData::NoError
                || !read.IsAllowed() || pass.mInputY->GetValues(start, yCount, ys) != ZData::NoError)
                return;
        }
        const int k = int(std::min({ xCount, yCount, uint32_t(xs.size()), uint32_t(ys.size()) }));
        if (k == 0)
            break;
        if (whole && k == int(ChunkRows)) {
            if (mChunkFacts.size() <= chunk)
                mChunkFacts.resize(chunk + 1);
            mChunkFacts[chunk] = LearnChunk(xs, ys);
        }
        for (int i = 0; i < k; ++i) {
            if (IsAbandoned())
                return;
            if (!inside(i))
                continue;
            const int firstInChunk = i;
            bool runExcluded = excluded(i);
            // A run ends at the chunk's end: the next chunk starts a new one.
            while (i + 1 < k && inside(i + 1)) {
                if (IsAbandoned())
                    return;
                ++i;
                runExcluded = runExcluded || excluded(i);
            }
            if (!addRun(start + uint32_t(firstInChunk), start + uint32_t(i), runExcluded, xs.at(firstInChunk),
                    ys.at(firstInChunk), xs.at(i), ys.at(i)))
                return;
        }
        if (!chunkDone())
            return;
        remaining -= uint32_t(k);
        start += uint32_t(k);
    }

    summary.mMiddleIndex = summary.mLastIndex;
    summary.mMiddleX = summary.mLastX;
    summary.mMiddleY = summary.mLastY;
    if (summary.mCount > 2) {
        const QVector<ZSelection> runs = GetResults();
        const uint32_t position = uint32_t(summary.mCount / 2);
        uint32_t before = 0;
        for (const ZSelection& run : runs) {
            const uint32_t length = run.mEndIndex - run.mBeginIndex + 1;
            if (before + length > position) {
                summary.mMiddleIndex = run.mBeginIndex + position - before;
                ZDataValue middleX;
                ZDataValue middleY;
                ChunkRead read(*this, pass);
                if (!read.IsAllowed())
                    return;
                if (pass.mInputX->GetValue(summary.mMiddleIndex, middleX) == ZData::NoError)
                    summary.mMiddleX = middleX;
                if (!read.IsAllowed())
                    return;
                if (pass.mInputY->GetValue(summary.mMiddleIndex, middleY) == ZData::NoError)
                    summary.mMiddleY = middleY;
                break;
            }
            before += length;
        }
    }

    ZUpdateSelectionArgs args;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mRestartRequested || mStopRequested)
            return;
        args.mSelectionX = mSelectionX;
        args.mSelectionY = mSelectionY;
        args.mRuns = mResults;
    }
    args.mSummary = summary;
    args.mGeneration = pass.mGeneration;
    if (!mOwnerHasQueue) {
        // Without a queue the completion would run the installation here, on the worker, beside the
        // main thread's use of the sets and bundles: Qt's queue of the owner's thread takes it there.
        // A call still queued when this object goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, args] { OnUpdateSelection(args); }, Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::mutex> lock(mCompletionMutex);
    if (mCompletion)
        mCompletion->Invoke(args);
}

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IMappedFile.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

// The aligned caches that the bundle writes while it aligns the column on a common time base, the
// write cache in front of them, and the read window through which the alignment reads the upstream.

using ReadLocker = ZRecursiveReadWriteLock::ReadLocker;
using WriteLocker = ZRecursiveReadWriteLock::WriteLocker;

namespace {
// Users type rows of their own anywhere: every row counts as holding something.
constexpr int32_t CacheUserEnteredSourceType = 1001;
// A run recorded by manual sampling changes its rows in place as they are taken.
constexpr int32_t CacheManualRecordingMode = 2;

uint32_t CachePreallocation(double period, bool separate)
{
    IDataSourceServices* services = IDataSourceServices::Current();
    return services ? services->GetCachePreallocation(period, separate)
                    : IDataSourceServices::DefaultCachePreallocation;
}
} // namespace

std::unique_ptr<IMappedFile> ZDataInput::CreateCacheFile()
{
    return nullptr;
}

std::unique_ptr<ZReferenceCache> ZDataInput::MakeReferenceCache(uint32_t rows)
{
    auto cache = std::make_unique<ZReferenceCache>(mUpstream);
    if (std::unique_ptr<IMappedFile> file = CreateCacheFile())
        cache->SetMappedFile(std::move(file));
    // A cache that cannot reserve has logged it; its flushes then fail and say so.
    cache->Reserve(rows);
    return cache;
}

void ZDataInput::DeleteAlignedCaches()
{
    mTargetCache = nullptr;
    mSeparateCache.reset();
    mAlignedCache.reset();
    mSeparateTargetCache = false;
}

bool ZDataInput::AllowsReadWindow() const
{
    return mDataSet && mDataSet->GetRecordingMode() != CacheManualRecordingMode;
}

void ZDataInput::EnableAlignedCache(bool separateTarget)
{
    WriteLocker lock(mLock);
    const uint32_t upstreamCount = mUpstream ? mUpstream->GetCount() : 0;
    if (!mAlignedCache) {
        const uint32_t rows = CachePreallocation(GetSamplePeriod(), separateTarget);
        mAlignedCache = MakeReferenceCache(std::max(rows, upstreamCount));
        mTargetCache = mAlignedCache.get();
    }
    if (separateTarget != mSeparateTargetCache) {
        if (mSeparateTargetCache) {
            mSeparateCache.reset();
            mTargetCache = mAlignedCache.get();
        } else {
            mSeparateCache = MakeReferenceCache(upstreamCount);
            mTargetCache = mSeparateCache.get();
        }
    }
    mSeparateTargetCache = separateTarget;
    ClearAlignmentState();
}

void ZDataInput::DisableAlignedCache()
{
    WriteLocker lock(mLock);
    ClearAlignmentState();
    DeleteAlignedCaches();
}

void ZDataInput::UseSingleTargetCache()
{
    WriteLocker lock(mLock);
    mSeparateCache.reset();
    mTargetCache = mAlignedCache.get();
    mSeparateTargetCache = false;
}

void ZDataInput::SwapAlignedCaches()
{
    WriteLocker lock(mLock);
    if (!mAlignedCache || !mSeparateCache)
        return;
    // An alignment whose last rows were refused stays unseen; the old one is shown until it is rebuilt.
    if (FlushPendingRows() != ZData::NoError)
        return;
    std::swap(mAlignedCache, mSeparateCache);
    mTargetCache = mSeparateCache.get();
    ClearAlignmentState();
}

void ZDataInput::ResetAlignedRows()
{
    WriteLocker lock(mLock);
    ClearAlignmentState();
}

void ZDataInput::ClearAlignmentState()
{
    if (mTargetCache)
        mTargetCache->Clear();
    mFlushErrorLogged = false;
    mLastWrittenRow = -1;
    ClearReadBuffers();
}

bool ZDataInput::HasAlignedCache()
{
    ReadLocker lock(mLock);
    return mAlignedCache != nullptr;
}

uint32_t ZDataInput::FlushAndAppendCachedValue(const ZDataValue& value)
{
    if (mWriteCacheCount >= WriteCacheRows) {
        // Readers on other threads may be reading the cache that the rows go to.
        WriteLocker lock(mLock);
        if (const uint32_t refused = FlushPendingRows())
            return refused;
    }
    if (mWriteCacheCount >= mWriteCacheCapacity)
        ReserveWriteCache(mWriteCacheCount + 1);
    mWriteCache[mWriteCacheCount++] = value;
    return ZData::NoError;
}

void ZDataInput::ReserveWriteCache(int rows)
{
    rows = std::min(rows, WriteCacheRows);
    if (rows <= mWriteCacheCapacity)
        return;
    // Doubled from a small start: a whole cache at once is fresh memory that the first append of an
    // input (often while a recording shows its first rows) pays for page by page, and most inputs
    // never hold more than a poll's rows between flushes.
    const int capacity
        = std::max(rows, std::min(WriteCacheRows, std::max(FirstWriteCacheRows, 2 * mWriteCacheCapacity)));
    auto grown = std::make_unique<ZDataValue[]>(capacity);
    std::copy(mWriteCache.get(), mWriteCache.get() + mWriteCacheCount, grown.get());
    mWriteCache = std::move(grown);
    mWriteCacheCapacity = capacity;
}

uint32_t ZDataInput::FlushWriteCache()
{
    WriteLocker lock(mLock);
    return FlushPendingRows();
}

uint32_t ZDataInput::FlushPendingRows()
{
    if (!mTargetCache || mWriteCacheCount == 0)
        return ZData::NoError;
    const uint32_t result = mTargetCache->AppendRows(mWriteCache.get(), uint64_t(mWriteCacheCount));
    mWriteCacheCount = 0;
    if (result == ZData::NoError)
        return result;
    const bool logged = mFlushErrorLogged;
    if (!logged)
        qWarning().noquote() << QStringLiteral(
            "ZDataInput::_FlushWriteCache failed to write to storage buffer: error = %1(%2)")
                                    .arg(ZData::DataErrorName(result))
                                    .arg(result);
    // The refused rows are gone: rows written after them would land at their row numbers. The
    // aligned rows start again from the first, and the caller's pass ends on the answer.
    ClearAlignmentState();
    mFlushErrorLogged = true;
    return result;
}

uint32_t ZDataInput::GetAlignedRowCount()
{
    ReadLocker lock(mLock);
    return mTargetCache ? mTargetCache->GetCount() : GetCount();
}

uint64_t ZDataInput::GetAlignedCacheBytes()
{
    ReadLocker lock(mLock);
    return (mAlignedCache ? mAlignedCache->GetUsedBytes() : 0)
        + (mSeparateCache ? mSeparateCache->GetUsedBytes() : 0);
}

uint32_t ZDataInput::GetWrittenAlignedRowCount()
{
    // The main thread writes the target cache: its own count needs no lock.
    const uint32_t committed = mTargetCache ? mTargetCache->GetCount() : GetCount();
    return committed + uint32_t(mWriteCacheCount);
}

int32_t ZDataInput::FindAlignedRowOfIndex(int32_t row)
{
    ReadLocker lock(mLock);
    if (!mTargetCache)
        return row;
    if (mTargetCache->GetCount() == 0)
        return -1;
    return mTargetCache->FindRowOfReference(ZDataValue::MakeSet(double(row)));
}

int32_t ZDataInput::GetReferencedIndexNearRow(int32_t row, bool forward)
{
    ReadLocker lock(mLock);
    if (!mTargetCache)
        return row;
    return mTargetCache->FindNearestReference(uint32_t(row), forward);
}

uint32_t ZDataInput::TruncateAlignedRows(int32_t row)
{
    WriteLocker lock(mLock);
    if (!mTargetCache)
        return ZData::NoError;
    mInterpolationCursor = -1;
    const uint32_t count = mTargetCache->GetCount();
    uint32_t first = 0;
    if (row != -1) {
        if (count == 0 || row < -1 || int64_t(row) >= int64_t(count) - 1)
            return ZData::NoError;
        first = uint32_t(row) + 1;
    }
    // Rows still waiting lie after the rows counted now, and stay.
    if (const uint32_t refused = FlushPendingRows())
        return refused;
    if (count == 0)
        return ZData::InvalidIndex;
    const uint32_t result = mTargetCache->DeleteRange(first, count - 1);
    mLastWrittenRow = int32_t(mTargetCache->GetCount()) - 1;
    return result;
}

// Read window

void ZDataInput::ClearReadBuffers()
{
    WriteLocker lock(mLock);
    mWriteCacheCount = 0;
    mWindowValues.clear();
    mWindowIndependentValues.clear();
    mFirstIndependentValue = ZDataValue();
    mLastIndependentValue = ZDataValue();
    mWindowStart = -1;
    mWindowCursor = 0;
    mWindowOrdered = false;
}

uint32_t ZDataInput::LoadReadWindow(uint32_t row)
{
    if (!mUpstream) {
        ClearReadBuffers();
        return ZData::NoDataConnection;
    }
    const uint32_t start = row >= ReadWindowLead ? row - ReadWindowLead : row;
    uint32_t count = ReadWindowRows;
    // The next window is read into the room of the one before last, which a refused read leaves as it
    // was.
    uint32_t result = mUpstream->GetValues(start, count, mSpareWindowValues);
    if (result != ZData::NoError) {
        if (result != ZData::InvalidIndex)
            ClearReadBuffers();
        return result;
    }
    count = uint32_t(mSpareWindowValues.size());
    result = mUpstream->GetIndependentValues(start, count, mSpareWindowTimes);
    if (result != ZData::NoError) {
        ClearReadBuffers();
        return result;
    }
    mWindowValues.swap(mSpareWindowValues);
    mWindowIndependentValues.swap(mSpareWindowTimes);
    mWindowStart = int32_t(start);
    mWindowCursor = 0;
    mWindowOrdered = true;
    const ZDataValue* times = mWindowIndependentValues.constData();
    for (int i = 0; i < mWindowIndependentValues.size() && mWindowOrdered; ++i)
        mWindowOrdered = times[i].IsUsable() && std::isfinite(times[i].GetValue())
            && (i == 0 || times[i - 1].GetValue() <= times[i].GetValue());
    return ZData::NoError;
}

template <typename Read>
uint32_t ZDataInput::ReadWindowed(
    uint32_t row, ZDataValue& out, const QVector<ZDataValue>& window, Read direct)
{
    if (!mUseReadWindow)
        return mUpstream ? direct() : uint32_t(ZData::NoDataConnection);
    if (!IsInReadWindow(row)) {
        if (const uint32_t failed = LoadReadWindow(row))
            return failed;
    }
    const uint32_t offset = row - uint32_t(mWindowStart);
    if (offset >= uint32_t(mWindowIndependentValues.size()) || offset >= uint32_t(window.size()))
        return ZData::InvalidIndex;
    out = window.at(int(offset));
    return ZData::NoError;
}

uint32_t ZDataInput::ReadWindowedData(uint32_t row, ZDataValue& out)
{
    return ReadWindowed(row, out, mWindowValues, [&] { return mUpstream->GetValue(row, out); });
}

uint32_t ZDataInput::ReadWindowedIndependentData(uint32_t row, ZDataValue& out)
{
    return ReadWindowed(
        row, out, mWindowIndependentValues, [&] { return mUpstream->GetIndependentValue(row, out); });
}

bool ZDataInput::IsOutsideReadWindow(const ZDataValue& key) const
{
    const ZDataValue& first = mWindowIndependentValues.constFirst();
    const ZDataValue& last = mWindowIndependentValues.constLast();
    if (mWindowOrdered && key.IsUsable()) {
        // Every time of an ordered window is usable and finite: the numbers alone compare.
        const double number = key.GetValue();
        return CompareWithTolerance(number, first.GetValue(), ZDataValue::Tolerance) < 0
            || CompareWithTolerance(number, last.GetValue(), ZDataValue::Tolerance) > 0;
    }
    return key.IsLessThan(first) || key.IsGreaterThan(last);
}

uint32_t ZDataInput::SearchWindowedDataAtIndependentValue(
    const ZDataValue& key, uint32_t& row, ZDataValue& out)
{
    if (!mUseReadWindow)
        return mUpstream ? mUpstream->GetValueAt(key, row, out) : uint32_t(ZData::NoDataConnection);
    if (mWindowIndependentValues.isEmpty() || IsOutsideReadWindow(key)) {
        if (!mUpstream)
            return ZData::NoDataConnection;
        uint32_t found = ZData::NoIndex;
        ZDataValue value;
        if (const uint32_t failed = mUpstream->GetValueAt(key, found, value))
            return failed;
        if (const uint32_t failed = LoadReadWindow(found))
            return failed;
    }
    const auto begin = mWindowIndependentValues.cbegin();
    const auto end = mWindowIndependentValues.cend();
    auto entry = end;
    if (mWindowOrdered && key.IsUsable()) {
        // Every time of an ordered window compares with a usable key by its number alone. The cursor
        // is the first time not below the key when the time before it is below and its own is not.
        const double number = key.GetValue();
        const auto below = [number](const ZDataValue& time) {
            return CompareWithTolerance(time.GetValue(), number, ZDataValue::Tolerance) < 0;
        };
        entry = begin + std::min(std::max(mWindowCursor, 0), int(end - begin));
        if ((entry != begin && !below(*(entry - 1))) || (entry != end && below(*entry)))
            entry = std::partition_point(begin, end, below);
        if (entry == end || CompareWithTolerance(entry->GetValue(), number, ZDataValue::Tolerance) > 0)
            return ZData::ValueNotFound;
    } else {
        entry = std::lower_bound(
            begin, end, key, [](const ZDataValue& a, const ZDataValue& b) { return a.IsLessThan(b); });
        if (entry == end || entry->IsGreaterThan(key))
            return ZData::ValueNotFound;
    }
    const int position = int(entry - begin);
    if (position >= mWindowValues.size())
        return ZData::ValueNotFound;
    mWindowCursor = position + 1;
    out = mWindowValues.at(position);
    row = uint32_t(position) + uint32_t(mWindowStart);
    return ZData::NoError;
}

const ZDataValue* ZDataInput::GetWindowedIndependentRun(uint32_t first, int& count) const
{
    if (!mUseReadWindow || count <= 0 || !IsReadableInWindow(first))
        return nullptr;
    const int offset = int(first - uint32_t(mWindowStart));
    count = std::min(count, std::min(mWindowValues.size(), mWindowIndependentValues.size()) - offset);
    return mWindowIndependentValues.constData() + offset;
}

namespace {
// Where the rows in step with the window stand: its next row (after every time written) and the
// interpolation's lower row, both as the row-by-row path keeps them.
struct StepCursors
{
    int cursor;
    int64_t interpolation;
};

// The rows at the times as long as each lies after the window row before the cursor (time - window
// time >= tolerance, which is what the compare's -1 means) and at the cursor's row or before it:
// within the tolerance of its time, written as the lookup writes a found row, or beyond it, a gap
// (interleaved) or the value interpolated between the two rows, where the interpolation's walk would
// end on them. Answers the rows written. Kept out of the caller's loop, whose many locals would
// otherwise live on the stack here.
Q_NEVER_INLINE int WriteRowsInStep(const ZDataValue* times, int count, const ZDataValue* windowTimes,
    const ZDataValue* windowValues, int size, int64_t start, bool interleaved, const ZDataValue& firstTime,
    StepCursors& at, ZDataValue* out)
{
    int cursor = at.cursor;
    int64_t interpolation = at.interpolation;
    double before = windowTimes[cursor - 1].GetValue();
    int done = 0;
    for (; done < count && cursor < size; ++done) {
        const ZDataValue& key = times[done];
        const double number = key.GetValue();
        const double next = windowTimes[cursor].GetValue();
        if (!key.IsUsable() || !(number - before >= ZDataValue::Tolerance))
            break;
        if (std::fabs(number - next) < ZDataValue::Tolerance) {
            const ZDataValue& value = windowValues[cursor];
            if (value.HasFlags(ZData::AttributeLiteralRow))
                out[done] = ZDataValue(value.GetAttribute(), value.GetValue());
            else
                out[done] = ZDataValue(ZDataValue::StateSet | ZData::AttributeReferenceRow
                        | (value.GetFlags() & ZData::AttributePreview),
                    double(start + cursor));
            before = next;
            ++cursor;
            continue;
        }
        if (!(next - number >= ZDataValue::Tolerance))
            break;
        if (interleaved) {
            out[done] = ZDataValue();
            continue;
        }
        // The walk starts at the interpolation's row, or at the cursor's when that lies behind it.
        if (!firstTime.IsSet() || InputInterpolation::Compare(number, firstTime.GetValue()) < 0
            || std::max<int64_t>(interpolation, 0) < start
            || std::max<int64_t>(interpolation, 0) > start + cursor)
            break;
        ZDataValue answer = InputInterpolation::Linear(key, windowTimes[cursor - 1], windowValues[cursor - 1],
            windowTimes[cursor], windowValues[cursor]);
        InputInterpolation::MarkInterpolated(answer);
        interpolation = start + cursor - 1;
        out[done] = ZDataValue(answer.GetAttribute(), answer.GetValue());
    }
    at = { cursor, interpolation };
    return done;
}
} // namespace

int ZDataInput::AlignTimesInWindow(const ZDataValue* times, uint32_t first, int count, bool interleaved)
{
    const int size = mWindowIndependentValues.size();
    if (!mUseReadWindow || !mWindowOrdered || mWindowStart < 0 || size == 0 || size != mWindowValues.size()
        || !mWriteCache)
        return 0;
    ReserveWriteCache(int(std::min<int64_t>(int64_t(mWriteCacheCount) + count, WriteCacheRows)));
    const ZDataValue* windowTimes = mWindowIndependentValues.constData();
    const ZDataValue* windowValues = mWindowValues.constData();
    const int64_t start = mWindowStart;
    const double firstTime = windowTimes[0].GetValue();
    const double lastTime = windowTimes[size - 1].GetValue();
    // Nothing here flushes the write cache: the rows written are the target's and the cache's.
    const uint32_t committed = mTargetCache ? mTargetCache->GetCount() : GetCount();
    // Every time of an ordered window is usable and finite: the numbers alone compare, and the times
    // below a time come first.
    const auto below = [](const ZDataValue& time, double number) {
        return CompareWithTolerance(time.GetValue(), number, ZDataValue::Tolerance) < 0;
    };
    // In locals while the rows go: a row written could otherwise be any member.
    ZDataValue* const cache = mWriteCache.get();
    int cached = mWriteCacheCount;
    int interpolationCursor = mInterpolationCursor;
    int cursor = mWindowCursor;
    int done = 0;
    // Once two rows have gone by without a search, the window walks with the times: they go on in a loop
    // of their own, the row-by-row path's tests in their cheapest form, until a row needs more.
    int streak = 0;
    // The room reserved above; the cache may not have grown to WriteCacheRows yet.
    const int room = mWriteCacheCapacity;
    for (; done < count && cached < room; ++done) {
        if (streak >= 2 && cursor > 0 && first + uint32_t(done) >= committed + uint32_t(cached)) {
            // Each row owes its row here: the one before was written.
            StepCursors at { cursor, interpolationCursor };
            const int rows = WriteRowsInStep(times + done, std::min(count - done, room - cached), windowTimes,
                windowValues, size, start, interleaved, mFirstIndependentValue, at, cache + cached);
            done += rows;
            cached += rows;
            cursor = at.cursor;
            interpolationCursor = int(at.interpolation);
            if (done == count || cached == room)
                break;
            if (rows == 0)
                streak = 0;
        }
        ++streak;
        const ZDataValue& key = times[done];
        if (!key.IsUsable())
            break;
        const double number = key.GetValue();
        // The lookup: the cursor's row when the time lies after the row before it, else the search's
        // first row not below the time.
        int entry = cursor;
        if (cursor <= 0 || cursor >= size || !below(windowTimes[cursor - 1], number)
            || below(windowTimes[cursor], number)) {
            // A row the cursor did not answer: the window does not walk with these times.
            streak = 0;
            if (CompareWithTolerance(number, firstTime, ZDataValue::Tolerance) < 0
                || CompareWithTolerance(number, lastTime, ZDataValue::Tolerance) > 0)
                break;
            entry = std::min(std::max(cursor, 0), size);
            if (entry != size && below(windowTimes[entry], number)) {
                // Usually a few rows on.
                const int near = std::min(entry + 8, size);
                while (entry < near && below(windowTimes[entry], number))
                    ++entry;
                if (entry == near)
                    entry = int(std::partition_point(windowTimes + entry, windowTimes + size,
                                    [&](const ZDataValue& time) { return below(time, number); })
                        - windowTimes);
            } else if (entry != 0 && !below(windowTimes[entry - 1], number)) {
                entry
                    = int(std::partition_point(windowTimes, windowTimes + entry, [&](const ZDataValue& time) {
                          return below(time, number);
                      }) - windowTimes);
            }
        }
        const bool owesRow = first + uint32_t(done) >= committed + uint32_t(cached);
        if (entry < size
            && CompareWithTolerance(windowTimes[entry].GetValue(), number, ZDataValue::Tolerance) <= 0) {
            cursor = entry + 1;
            if (owesRow) {
                // As AppendAlignedRow writes the row.
                const ZDataValue& value = windowValues[entry];
                if (value.HasFlags(ZData::AttributeLiteralRow))
                    cache[cached++] = ZDataValue(value.GetAttribute(), value.GetValue());
                else
                    cache[cached++] = ZDataValue(ZDataValue::StateSet | ZData::AttributeReferenceRow
                            | (value.GetFlags() & ZData::AttributePreview),
                        double(start + entry));
            }
            continue;
        }
        if (!owesRow)
            continue;
        if (interleaved) {
            cache[cached++] = ZDataValue();
            continue;
        }
        // The interpolation's walk: up from its cursor (or from the lookup's row after the time) to
        // the first row not below the time, then down to the last not above it.
        if (!mFirstIndependentValue.IsSet()
            || InputInterpolation::Compare(number, mFirstIndependentValue.GetValue()) < 0)
            break;
        int64_t upper = std::max(interpolationCursor, 0);
        if (upper >= start && upper < start + entry && entry > 0 && entry < size && entry == cursor)
            upper = start + entry;
        while (upper >= start && upper < start + size
            && InputInterpolation::Compare(windowTimes[upper - start].GetValue(), number) < 0)
            ++upper;
        if (upper < start || upper >= start + size)
            break;
        int64_t lower = upper;
        while (lower >= start && lower > 0
            && InputInterpolation::Compare(windowTimes[lower - start].GetValue(), number) > 0)
            --lower;
        if (lower < start)
            break;
        ZDataValue answer = lower == upper
            ? windowValues[upper - start]
            : InputInterpolation::Linear(key, windowTimes[lower - start], windowValues[lower - start],
                windowTimes[upper - start], windowValues[upper - start]);
        InputInterpolation::MarkInterpolated(answer);
        interpolationCursor = int32_t(lower);
        cache[cached++] = ZDataValue(answer.GetAttribute(), answer.GetValue());
    }
    mWriteCacheCount = cached;
    mInterpolationCursor = interpolationCursor;
    mWindowCursor = cursor;
    return done;
}

uint32_t ZDataInput::ReadKeptIndependentValue(uint32_t row, ZDataValue& kept, ZDataValue& out)
{
    if (mUseReadWindow && kept.IsSet()) {
        out = kept;
        return ZData::NoError;
    }
    if (!mUpstream)
        return ZData::NoDataConnection;
    const uint32_t result = mUpstream->GetIndependentValue(row, out);
    if (mUseReadWindow && result == ZData::NoError)
        kept = out;
    return result;
}

uint32_t ZDataInput::GetFirstIndependentData(ZDataValue& out)
{
    return ReadKeptIndependentValue(0, mFirstIndependentValue, out);
}

uint32_t ZDataInput::GetLastIndependentData(ZDataValue& out)
{
    // The alignment asks for every row that it does not find: the kept time needs no count.
    if (mUseReadWindow && mLastIndependentValue.IsSet()) {
        out = mLastIndependentValue;
        return ZData::NoError;
    }
    const uint32_t count = mUpstream ? mUpstream->GetCount() : 0;
    return ReadKeptIndependentValue(count - 1, mLastIndependentValue, out);
}

uint32_t ZDataInput::IsInputRangeEmpty(uint32_t first, uint32_t count, bool& empty)
{
    ReadLocker lock(mLock);
    empty = false;
    if (mAlignedCache)
        return mAlignedCache->AreRowsUnset(first, count, empty);
    if (!mUpstream)
        return ZData::NoDataConnection;
    if (GetSourceType() == CacheUserEnteredSourceType)
        return first < mUpstream->GetCount() ? uint32_t(ZData::NoError) : uint32_t(ZData::InvalidIndex);
    return mUpstream->AreValuesUnset(first, count, empty);
}

double ZDataInput::GetSamplePeriod()
{
    if (mSuspended || !mDataSet || !mDataSet->IsIndependentEvenlySpaced())
        return 0.0;
    return mDataSet->GetIndependentInterval();
}

bool ZDataInput::CommonValueStep(double& step)
{
    step = 0.0;
    if (mSuspended || !mDataSet || !mDataSet->IsDependentEvenlySpaced())
        return false;
    ZUnitConverterAdapter* converter = nullptr;
    for (ZDataAdapter* adapter = mUpstream; adapter; adapter = adapter->GetUpstream()) {
        if (auto* found = dynamic_cast<ZUnitConverterAdapter*>(adapter))
            converter = found;
        else if (!adapter->PreservesUnits())
            return false;
    }
    step = mDataSet->GetDependentInterval();
    if (converter)
        step = converter->GetConversion().ConvertDifference(step);
    return true;
}

double ZDataInput::GetValueSpacing()
{
    double step = 0.0;
    return CommonValueStep(step) ? step : 0.0;
}

bool ZDataInput::HasEvenlySpacedValues()
{
    double step = 0.0;
    return CommonValueStep(step);
}

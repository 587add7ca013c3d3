/*
 * Reads rows from the upstream, replaces each value by a weighted sum over the rows around it, and
 * hands the result on. GetValueAt and GetLastValue go through GetValue; it and GetValues fetch the
 * raw values first, fit the filter to the row count, then let SmoothRow pick the window, FillCache
 * load its rows and the filter compute. Filter and cache are shared between calls, so both reads
 * hold mMutex from the raw fetch to the last computed row.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QMutexLocker>

#include <algorithm>

using namespace ZData;

const QString ZSmoothAdapter::CountAttribute = QStringLiteral("Count");

namespace {
// Fewer rows than this are shown as they are.
constexpr uint32_t FewestSmoothedRows = 3;
// How long destruction waits for a smoothing read on another thread.
constexpr int DestructionWaitMs = 10000;
} // namespace

ZSmoothAdapter::ZSmoothAdapter(uint32_t rank)
    : ZSmoothAdapter(rank, DefaultCount)
{
}

ZSmoothAdapter::ZSmoothAdapter(uint32_t rank, uint32_t count)
    : ZDataAdapter(rank)
{
    // Sets up filter and cache at the default count first, because SetSmoothingCount ignores 0 and
    // 1 and would otherwise leave both without a window.
    mFilter.SetWindow(mCount, ZSmoothingFilter::SavitzkyGolay);
    mCache.Reset(int(mCount));
    SetSmoothingCount(count);
}

ZSmoothAdapter::~ZSmoothAdapter()
{
    if (!mMutex.tryLock(DestructionWaitMs)) {
        qWarning() << "ZSmoothAdapter: a smoothing read still runs as the adapter goes";
        return;
    }
    // The lock was taken just to wait for a running read; a QMutex must not be destroyed while
    // locked.
    mMutex.unlock();
}

void ZSmoothAdapter::SetSmoothingCount(uint32_t count)
{
    if (count <= 1)
        return;
    // The filter's arrays, the cache and the normal equations all grow with the window.
    if (count > MaximumCount) {
        qInfo() << "ZSmoothAdapter: smoothing count" << count << "held to" << MaximumCount;
        count = MaximumCount;
    }
    QMutexLocker lock(&mMutex);
    // Both forms give the same half: 4 becomes window 5 with half 2, and so does 5. The cap is
    // odd, so rounding up never passes it.
    mCount = count | 1u;
    mHalfCount = count >> 1;
    mFilter.SetWindow(mCount, ZSmoothingFilter::SavitzkyGolay);
    mCache.Reset(int(mCount));
}

void ZSmoothAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeSmooth, int32_t(mRank), QVariant(int(mCount)), QVariant(0.0), QVariant());
}

void ZSmoothAdapter::SetParameter1(const QVariant& value)
{
    bool ok = false;
    const uint32_t count = value.toUInt(&ok);
    if (ok)
        SetSmoothingCount(count);
}

void ZSmoothAdapter::Save(QDomElement& element)
{
    ZDataAdapter::Save(element);
    element.setAttribute(CountAttribute, QString::number(mCount));
}

void ZSmoothAdapter::Load(QDomElement& element)
{
    ZDataAdapter::Load(element);
    // A missing attribute reads as 0 and leaves the present count alone.
    const int count = XmlIntAttributeOr(element, CountAttribute, 0);
    if (count > 0)
        SetSmoothingCount(uint32_t(count));
}

void ZSmoothAdapter::OnDataChanged(IDataRead&, ZDataChangedEventArgs& args)
{
    if (DataChanged.HandlerCount() == 0)
        return;
    const uint32_t n = GetCount();
    if (n != 0) {
        // Widens the changed rows by half a window on both sides: with half 2 and 100 rows, 10..12
        // becomes 8..14 and 98..99 becomes 96..99. Signed 64-bit sums keep the subtraction at row
        // 0 from wrapping before the clamp.
        const int64_t half = int64_t(mHalfCount);
        args.mFirstIndex = int32_t(std::max<int64_t>(int64_t(args.mFirstIndex) - half, 0));
        args.mLastIndex = int32_t(std::min<int64_t>(int64_t(args.mLastIndex) + half, int64_t(n) - 1));
    }
    DataChanged.Raise(*this, args);
}

uint32_t ZSmoothAdapter::FillCache(int first, int last)
{
    bool needFetch = false;
    int from = first;
    // PrepareRange can move from, so the fetch below starts there and not at first. A refused
    // range still returns NoError; SmoothRow checks what the cache holds afterwards.
    if (!mCache.PrepareRange(from, last, needFetch) || !needFetch)
        return NoError;
    uint32_t count = uint32_t(last - from + 1);
    QVector<ZDataValue> values;
    const uint32_t result = mUpstream->GetValues(uint32_t(from), count, values);
    if (result != NoError)
        return result;
    mCache.Append(from, values);
    return NoError;
}

uint32_t ZSmoothAdapter::SmoothRow(uint32_t row, uint32_t n, ZDataValue& out)
{
    uint32_t left = 0;
    uint32_t right = 0;
    // A window longer than the rows keeps the upstream's value.
    if (!mFilter.GetWindowBounds(row, n, left, right))
        return NoError;
    const int first = int(row - left);
    const int last = int(row + right);
    const uint32_t result = FillCache(first, last);
    if (result != NoError)
        return result;
    // Catches a refused range or a short upstream read: for rows 8..12, a cache starting at 8 with
    // 4 rows ends at 11, and out keeps the raw value.
    if (mCache.GetFirstRow() > first || mCache.GetFirstRow() + mCache.GetSize() - 1 < last)
        return NoError;
    out = mFilter.Compute(row, left, right, mCache.Slice(first, last));
    return NoError;
}

uint32_t ZSmoothAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t n = GetCount();
    if (n < FewestSmoothedRows)
        return mUpstream->GetValue(index, out);
    QMutexLocker lock(&mMutex);
    // SmoothRow leaves out untouched when it cannot smooth, so the raw value has to be there
    // beforehand.
    const uint32_t result = mUpstream->GetValue(index, out);
    if (result != NoError)
        return result;
    mFilter.AdjustWindowToCount(n);
    return SmoothRow(index, n, out);
}

uint32_t ZSmoothAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t n = GetCount();
    if (n < FewestSmoothedRows)
        return mUpstream->GetValues(first, count, out);
    QMutexLocker lock(&mMutex);
    uint32_t result = mUpstream->GetValues(first, count, out);
    if (result != NoError)
        return result;
    mFilter.AdjustWindowToCount(n);
    const uint32_t rows = std::min<uint32_t>(count, uint32_t(out.size()));
    for (uint32_t d = 0; d < rows; ++d) {
        ZDataValue smoothed = out[int(d)];
        // Windows are filled from the upstream through the cache, not from out, so overwriting out
        // in place feeds no smoothed value into later rows.
        result = SmoothRow(first + d, n, smoothed);
        if (result == NoError)
            out[int(d)] = smoothed;
    }
    return result;
}

uint32_t ZSmoothAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t result = mUpstream->GetValueAt(x, index, out);
    // GetValue locks mMutex itself and the mutex is not recursive, so it must not be held here.
    return result != NoError ? result : GetValue(index, out);
}

uint32_t ZSmoothAdapter::GetLastValue(ZDataValue& out)
{
    if (!mUpstream)
        return NoDataConnection;
    const uint32_t n = GetCount();
    if (n == 0)
        return UndefinedResult;
    return GetValue(n - 1, out);
}

/*
 * Shows the first mStart upstream rows in place and, from mStart on, upstream rows shifted by
 * mOffset, so that the newest rows stay within mTotal as data grows. Recompute derives total and
 * offset from the upstream's counts and the window size, and it must run after each change of
 * these. Single and block reads add the offset to go upstream, while lookups by x subtract it from
 * the row they found.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QVariant>

ZPreviewDataSlidingWindowAdapter::ZPreviewDataSlidingWindowAdapter()
    : ZPreviewDataSlidingWindowAdapter(0, 0)
{
}

ZPreviewDataSlidingWindowAdapter::ZPreviewDataSlidingWindowAdapter(uint32_t start, uint32_t windowSize)
    : ZPreviewAdapterBase(AdapterRank)
    , mWindowSize(windowSize)
{
    mStart = start;
    Recompute();
}

// With a window of 100 and upstream counts of 150 and 30, mTotal is 130 and mOffset 20, so row 129
// reads upstream row 149. While mOffset is above 0, a row below mTotal plus the offset stays below
// the upstream count.
void ZPreviewDataSlidingWindowAdapter::Recompute()
{
    uint32_t count = 0;
    uint32_t valid = 0;
    ZDataAdapter::GetCounts(count, valid);
    ChainChangeGuard guard(GetChainLock());
    mValidCount = valid;
    // Summed in 64 bits so that a large window cannot wrap round, and capped so that no row number
    // reaches NoIndex.
    mTotal = uint32_t(std::min<uint64_t>(uint64_t(mWindowSize) + valid, ZData::NoIndex - 1));
    mOffset = count > mTotal ? count - mTotal : 0;
}

void ZPreviewDataSlidingWindowAdapter::SetStart(uint32_t start)
{
    if (start == mStart)
        return;
    {
        ChainChangeGuard guard(GetChainLock());
        mStart = start;
    }
    // Called once the guard above has ended, as Recompute takes its own.
    Recompute();
}

void ZPreviewDataSlidingWindowAdapter::SetWindowSize(uint32_t size)
{
    {
        ChainChangeGuard guard(GetChainLock());
        mWindowSize = size;
    }
    Recompute();
}

ZDataAdapter* ZPreviewDataSlidingWindowAdapter::Clone()
{
    auto* copy = new ZPreviewDataSlidingWindowAdapter(mStart, mWindowSize);
    copy->SetRank(mRank);
    return copy;
}

void ZPreviewDataSlidingWindowAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypePreviewSlidingWindow, int32_t(mRank), QVariant(int(mStart)),
        QVariant(int(mWindowSize)), QVariant());
}

void ZPreviewDataSlidingWindowAdapter::SetParameter1(const QVariant& value)
{
    SetStart(value.toUInt());
}

void ZPreviewDataSlidingWindowAdapter::SetParameter2(const QVariant& value)
{
    SetWindowSize(value.toUInt());
}

void ZPreviewDataSlidingWindowAdapter::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    // Comes first because the range below is worked out with the new offset and total.
    Recompute();
    if (args.mCollecting) {
        RaiseChange(args, args.mFirstIndex, args.mLastIndex, args.mChangeType);
        return;
    }
    // New data can move the offset, which changes what every row from mStart on shows, so the
    // range begins there at the latest. With mStart 10, mOffset 20 and mTotal 130, a change of
    // upstream rows 140 to 149 is passed on as rows 10 to 129.
    const int64_t first = std::min<int64_t>(args.mFirstIndex, mStart);
    const int64_t last = args.mLastIndex < int64_t(mStart)
        ? args.mLastIndex
        : std::min<int64_t>(int64_t(args.mLastIndex) - mOffset, int64_t(mTotal) - 1);
    RaiseChange(args, int32_t(first), int32_t(last), ZData::ChangeModified);
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetCount()
{
    uint32_t count = 0;
    uint32_t valid = 0;
    ZDataAdapter::GetCounts(count, valid);
    if (!mUpstream)
        return 0;
    // With mStart 10 and upstream counts of 60 and 30 this gives 40; the total is the upper limit.
    return uint32_t(std::min<uint64_t>(uint64_t(mStart) + count - valid, mTotal));
}

template <typename Value, typename Read>
uint32_t ZPreviewDataSlidingWindowAdapter::ReadRow(uint32_t index, Value& out, Read read)
{
    out = Value();
    if (index >= mTotal)
        return ZData::InvalidIndex;
    if (index >= mStart)
        return read(index + mOffset, out);
    // Leading rows are read without the offset, and a placeholder of the upstream is shown as
    // unset, though the call still succeeds.
    const uint32_t result = read(index, out);
    if (result == ZData::NoError && (out.GetAttribute() & ZData::AttributePreview) != 0)
        out = Value();
    return result;
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    return ReadRow(
        index, out, [this](uint32_t row, ZDataValue& value) { return ZDataAdapter::GetValue(row, value); });
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return ReadRow(index, out,
        [this](uint32_t row, ZTextValue& text) { return ZDataAdapter::GetDisplayValue(row, text); });
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadRow(index, out,
        [this](uint32_t row, ZDataValue& value) { return ZDataAdapter::GetIndependentValue(row, value); });
}

// Splits the run at mStart. With mStart 10 and mOffset 20, five rows from row 8 are upstream rows
// 8 and 9, then 30 to 32. The count is set to what out holds, also when a read fails.
template <typename Read>
uint32_t ZPreviewDataSlidingWindowAdapter::ReadRange(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, Read read)
{
    out.clear();
    uint32_t wanted = count;
    count = 0;
    if (const uint32_t refused = CutToTotal(first, wanted))
        return refused;
    if (wanted == 0)
        return ZData::NoError;
    // Cannot overflow, since CutToTotal has limited wanted to the rows left before mTotal.
    const uint32_t end = first + wanted;
    if (first < mStart) {
        // This part is filled up to its full length with unset values; otherwise a short upstream
        // read would pull the rows after mStart forward.
        const uint32_t result = ReadLeadingRows(first, std::min(end, mStart) - first, out, read);
        // Stored before the second read, so that if that one fails the caller still has the right
        // count for the leading rows.
        count = uint32_t(out.size());
        if (result != ZData::NoError)
            return result;
    }
    if (end > mStart) {
        const uint32_t from = std::max(first, mStart);
        uint32_t rows = end - from;
        QVector<ZDataValue> run;
        const uint32_t result = read(from + mOffset, rows, run);
        if (result != ZData::NoError)
            return result;
        // Bounded by both the reported count and the run's size; this part is not filled up, so
        // the caller may get fewer rows than asked for.
        for (uint32_t i = 0; i < rows && i < uint32_t(run.size()); ++i)
            out.append(run.at(int(i)));
    }
    count = uint32_t(out.size());
    return ZData::NoError;
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, [this](uint32_t f, uint32_t& n, QVector<ZDataValue>& run) {
        return ZDataAdapter::GetValues(f, n, run);
    });
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetIndependentValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, [this](uint32_t f, uint32_t& n, QVector<ZDataValue>& run) {
        return ZDataAdapter::GetIndependentValues(f, n, run);
    });
}

// Turns an upstream row into one of this adapter: with mOffset 20, row 35 becomes 15, while row 5
// lies before the offset and counts as not found. The test also keeps the unsigned subtraction
// from wrapping.
uint32_t ZPreviewDataSlidingWindowAdapter::FoundRow(uint32_t result, uint32_t& index)
{
    if (result != ZData::NoError)
        return result;
    if (index < mOffset) {
        index = ZData::NoIndex;
        return ZData::ValueNotFound;
    }
    index -= mOffset;
    return ZData::NoError;
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    out.Clear();
    const uint32_t result = FoundRow(ZDataAdapter::GetValueAt(x, index, out), index);
    // The upstream may have filled out for a row that FoundRow then turned down, so the value is
    // cleared again.
    if (result == ZData::ValueNotFound)
        out.Clear();
    return result;
}

uint32_t ZPreviewDataSlidingWindowAdapter::GetDisplayValueAt(
    const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    out.Clear();
    const uint32_t result = FoundRow(ZDataAdapter::GetDisplayValueAt(x, index, out), index);
    if (result == ZData::ValueNotFound)
        out.Clear();
    return result;
}

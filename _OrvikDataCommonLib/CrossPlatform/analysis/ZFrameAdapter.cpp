/*
 * Shows the upstream rows inside a time window as if they were a column of their own, numbered
 * from 0. SetFrameTime and SetSpans place the window, UpdateRows turns its two end times into
 * upstream rows, and the reads add the first row to the index they are given. A new frame stays
 * pending while OnDataChanged follows the incoming rows, until one reaches the window's end time.
 * Changes to the window are made under the chain's lock, and the frame events are raised after it
 * is released.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

// There is no window yet: until SetFrameTime makes the adapter active, the count is 0 and reads by
// index answer InvalidIndex.
ZFrameAdapter::ZFrameAdapter(bool relativeToFrameTime, bool secondFlag)
    : ZDataAdapter(AdapterRank)
    , mSecondFlag(secondFlag)
    , mRelativeToFrameTime(relativeToFrameTime)
{
}

ZFrameAdapter::~ZFrameAdapter()
{
    if (FrameAdapterDestroyed.HandlerCount() > 0)
        FrameAdapterDestroyed.Raise(*this);
    FrameAdapterDestroyed.RemoveAllHandlers();
}

void ZFrameAdapter::GetAdapterToken(ZAdapterToken& token)
{
    // The token tells only the type and rank; frame time, spans and the two flags are not in it.
    token = ZAdapterToken(0, TypeFrame, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

void ZFrameAdapter::UpdateRows()
{
    // Without an upstream the former window and rows stay as they were.
    if (!mUpstream)
        return;
    // SetFrameTime and SetSpans already hold this guard when they call here, so the lock has to
    // allow nesting on one thread. OnDataChanged takes none itself and relies on this one.
    ChainChangeGuard guard(GetChainLock());
    // A frame time of 10 with spans 2 and 3 gives the window 8 to 13.
    mWindowStart = mFrameTime - mSpanBefore;
    mWindowEnd = mSpanAfter + mFrameTime;
    // A window whose ends are no numbers holds no row.
    if (!std::isfinite(mWindowStart) || !std::isfinite(mWindowEnd)) {
        mFirstRow = -1;
        mLastRow = -1;
        return;
    }
    mFirstRow = int32_t(mUpstream->FindIndex(ZDataValue::MakeSet(mWindowStart), true, false));
    mLastRow = int32_t(mUpstream->FindIndex(ZDataValue::MakeSet(mWindowEnd), false, false));
}

bool ZFrameAdapter::IsWindowEmpty() const
{
    // A window that falls between two neighbouring rows can give crossed ends, such as first row 5
    // and last row 4, and counts as empty.
    return !mActive || mFirstRow < 0 || mLastRow < 0 || mFirstRow > mLastRow;
}

void ZFrameAdapter::SetFrameTime(double time)
{
    {
        ChainChangeGuard guard(GetChainLock());
        mFrameTime = time;
        UpdateRows();
        mPending = true;
        mActive = true;
    }
    // Raised outside the block above, so handlers do not run under this method's write guard.
    OnFrameStarted(*this);
}

void ZFrameAdapter::SetSpans(double before, double after)
{
    {
        ChainChangeGuard guard(GetChainLock());
        mSpanBefore = before;
        mSpanAfter = after;
        UpdateRows();
    }
    const uint32_t n = GetCount();
    if (n == 0)
        return;
    // The change is given in upstream rows because OnDataChanged subtracts the first row itself:
    // first row 20 with 5 rows is sent as 20 to 24 and reaches the handlers as 0 to 4.
    ZData::ZDataChangedEventArgs change(mFirstRow, mFirstRow + int32_t(n) - 1, ZData::ChangeModified, true);
    OnDataChanged(*this, change);
}

void ZFrameAdapter::GetRowRange(int32_t& first, int32_t& last) const
{
    first = mFirstRow;
    last = mLastRow;
}

void ZFrameAdapter::Reset()
{
    // The spans are kept, so the next SetFrameTime opens a window of the same width. No event is
    // raised.
    ChainChangeGuard guard(GetChainLock());
    mActive = false;
    mFrameTime = 0.0;
    mWindowStart = 0.0;
    mWindowEnd = 0.0;
    mPending = false;
    mFirstRow = -1;
    mLastRow = -1;
}

void ZFrameAdapter::CompletePending()
{
    // Cleared before the event, so a handler that starts the next frame does not have its new
    // pending state wiped on return.
    mPending = false;
    OnFrameCompleted(*this);
}

void ZFrameAdapter::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    if (!mPending)
        return;
    // In a live run the frame's end lies ahead of the data when the frame starts, so its last row
    // follows the rows that arrive.
    UpdateRows();
    const int32_t first = args.mFirstIndex;
    const int32_t last = args.mLastIndex;
    // Only the part of the change inside the window is passed on, in window rows: with rows 100 to
    // 109 in the window, a change of 95 to 104 becomes 0 to 4.
    if (!IsWindowEmpty() && last >= mFirstRow && first <= mLastRow && DataChanged.HandlerCount() > 0) {
        ZData::ZDataChangedEventArgs change(std::max(first, mFirstRow) - mFirstRow,
            std::min(last, mLastRow) - mFirstRow, args.mChangeType, args.mPrimary, args.mCollecting,
            args.mDependentOnly, args.mFromReplay);
        DataChanged.Raise(*this, change);
    }
    // The row test alone is not enough, since the last row found so far may lie before the
    // window's end: with the end at 13, a newest row at 12.5 leaves the frame pending and one at
    // 13 completes it.
    if (last >= mLastRow && ReachesWindowEnd(last))
        CompletePending();
}

bool ZFrameAdapter::ReachesWindowEnd(int32_t row)
{
    // A time that cannot be read or compared counts as reached, so that the frame does not stay
    // pending because of it.
    ZDataValue time;
    if (!mUpstream || row < 0 || !std::isfinite(mWindowEnd)
        || mUpstream->GetIndependentValue(uint32_t(row), time) != ZData::NoError || !time.IsUsable())
        return true;
    return time.GetRealValue() >= mWindowEnd;
}

void ZFrameAdapter::MakeRelative(ZDataValue& value) const
{
    if (mRelativeToFrameTime && value.IsUsable())
        value.Subtract(mFrameTime);
}

uint32_t ZFrameAdapter::GetCount()
{
    if (!mUpstream || IsWindowEmpty())
        return 0;
    // Signed 64-bit, so that an empty upstream gives -1 and does not wrap. The window may reach
    // past the data: rows 20 to 29 over 25 upstream rows count 5, and over 15 rows the result is
    // negative and becomes 0.
    const int64_t upstreamLast = int64_t(ZDataAdapter::GetCount()) - 1;
    const int64_t rows = std::min<int64_t>(upstreamLast, mLastRow) - mFirstRow + 1;
    return rows > 0 ? uint32_t(rows) : 0;
}

uint32_t ZFrameAdapter::UpstreamRow(uint32_t index, uint32_t& row) const
{
    // With rows 20 to 29, index 9 gives row 29 and index 10 is refused. The sum is 64-bit, so a
    // huge index cannot wrap back into the window. Callers test the result as a condition, which
    // relies on NoError being 0.
    if (IsWindowEmpty() || int64_t(index) + mFirstRow > mLastRow)
        return ZData::InvalidIndex;
    row = index + uint32_t(mFirstRow);
    return ZData::NoError;
}

uint32_t ZFrameAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    uint32_t row = 0;
    if (const uint32_t refused = UpstreamRow(index, row))
        return refused;
    const uint32_t result = ZDataAdapter::GetValue(row, out);
    if (result == ZData::NoError)
        MakeRelative(out);
    return result;
}

uint32_t ZFrameAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    uint32_t row = 0;
    if (const uint32_t refused = UpstreamRow(index, row))
        return refused;
    // Independent values stay absolute even when the adapter shows its values relative to the
    // frame time.
    return ZDataAdapter::GetIndependentValue(row, out);
}

uint32_t ZFrameAdapter::ReadRange(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, bool values)
{
    uint32_t row = 0;
    if (const uint32_t refused = UpstreamRow(first, row))
        return refused;
    // Cuts the caller's count to the window: from row 25 with last row 29, a count of 10 becomes
    // 5.
    count = uint32_t(std::min<int64_t>(count, int64_t(mLastRow) - row + 1));
    if (!values)
        return ZDataAdapter::GetIndependentValues(row, count, out);
    const uint32_t result = ZDataAdapter::GetValues(row, count, out);
    if (result == ZData::NoError && mRelativeToFrameTime) {
        for (ZDataValue& value : out) {
            if (value.GetState() == ZDataValue::StateSet)
                value.Subtract(mFrameTime);
        }
    }
    return result;
}

uint32_t ZFrameAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, true);
}

uint32_t ZFrameAdapter::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, false);
}

uint32_t ZFrameAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    const double key = x.GetRealValue();
    // NaN needs its own test because both range comparisons are false for it. A key outside the
    // window is refused before the upstream is asked.
    if (!mActive || std::isnan(key) || key < mWindowStart || key > mWindowEnd || IsWindowEmpty())
        return ZData::InvalidValue;
    const uint32_t result = ZDataAdapter::GetValueAt(x, index, out);
    if (result != ZData::NoError)
        return result;
    // The upstream answers with its own row number; callers expect a window row, so row 24 with
    // first row 20 becomes 4.
    index -= uint32_t(mFirstRow);
    MakeRelative(out);
    return result;
}

uint32_t ZFrameAdapter::GetLastValue(ZDataValue& out)
{
    if (IsWindowEmpty())
        return ZData::InvalidIndex;
    // While the window's end is still ahead of the data, the newest upstream row stands in for the
    // last row.
    const int64_t row = std::min<int64_t>(int64_t(ZDataAdapter::GetCount()) - 1, mLastRow);
    if (row < mFirstRow)
        return ZData::InvalidIndex;
    const uint32_t result = ZDataAdapter::GetValue(uint32_t(row), out);
    if (result == ZData::NoError)
        MakeRelative(out);
    return result;
}

uint32_t ZFrameAdapter::GetDisplayValue(uint32_t, ZTextValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZFrameAdapter::GetDisplayValueAt(const ZDataValue&, uint32_t&, ZTextValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZFrameAdapter::GetLastDisplayValue(ZTextValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZFrameAdapter::MapValue(const ZDataValue&, ZDataValue&)
{
    return ZData::InvalidOperation;
}

/*
 * Keeps the number of preview rows in mTotal and turns changes of the start, the upstream or the
 * fixed value into the row range that listeners must read again. RecomputeTotal derives mTotal
 * from mStart, mFixedCount and HasFixedValue, so it has to run after a change to one of them. Code
 * that announces a range takes the old total before that call, because rows that were preview rows
 * until now have changed too.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedRowsAdapter.h"

#include <QVariant>

ZPreviewFixedRowsAdapter::ZPreviewFixedRowsAdapter(uint32_t rank, uint32_t start, uint32_t count)
    : ZPreviewAdapterBase(rank)
    , mFixedCount(count)
{
    // The total is not computed here: RecomputeTotal asks the pure virtual HasFixedValue, which
    // cannot be called while this base is still being constructed.
    mStart = start;
}

void ZPreviewFixedRowsAdapter::RecomputeTotal()
{
    // SetStart and SetFixedCount already hold such a guard when they call this, so the guard must
    // allow nesting on one thread.
    ChainChangeGuard guard(GetChainLock());
    // 64-bit: a silent start near the largest row must not wrap around with the count.
    const uint64_t total = uint64_t(mStart) + (HasFixedValue() ? mFixedCount : 0);
    // With a start of 4294967294 and 10 fixed rows the sum is 4294967304; in 32 bits it would have
    // wrapped to 8.
    mTotal = uint32_t(std::min<uint64_t>(total, ZData::NoIndex - 1));
}

void ZPreviewFixedRowsAdapter::SetStart(uint32_t start, bool silent)
{
    if (start == mStart)
        return;
    const uint32_t oldStart = mStart;
    const uint32_t oldTotal = mTotal;
    {
        // One guard spans both steps, so no reader under the chain's lock meets the new start with
        // the old total. It ends before the event is raised.
        ChainChangeGuard guard(GetChainLock());
        mStart = start;
        RecomputeTotal();
    }
    if (silent || DataChanged.HandlerCount() == 0)
        return;
    // Both the rows that were and those that are preview rows changed, whichever way the start moved.
    const int64_t first = std::min(oldStart, mStart);
    // Moving the start from 5 to 8 with 3 fixed rows changes the total from 8 to 11, so rows 5 to
    // 10 are announced.
    const int64_t last = int64_t(std::max(oldTotal, mTotal)) - 1;
    ZData::ZDataChangedEventArgs change(int32_t(first), int32_t(last), ZData::ChangeModified);
    DataChanged.Raise(*this, change);
}

void ZPreviewFixedRowsAdapter::SetFixedCount(uint32_t count)
{
    ChainChangeGuard guard(GetChainLock());
    mFixedCount = count;
    RecomputeTotal();
}

void ZPreviewFixedRowsAdapter::SetParameter1(const QVariant& value)
{
    SetStart(value.toUInt(), true);
}

void ZPreviewFixedRowsAdapter::SetParameter2(const QVariant& value)
{
    SetFixedCount(value.toUInt());
}

void ZPreviewFixedRowsAdapter::SetUpstream(ZDataAdapter* upstream)
{
    ZPreviewAdapterBase::SetUpstream(upstream);
    RecomputeTotal();
}

void ZPreviewFixedRowsAdapter::AnnounceFixedValue(uint32_t oldTotal)
{
    if (DataChanged.HandlerCount() == 0)
        return;
    // The base class is asked for the row count because this class's GetCount returns mTotal. The
    // caller must have recomputed the total already and pass the one from before.
    const int64_t last
        = std::min(int64_t(ZDataAdapter::GetCount()) - 1, int64_t(std::max(oldTotal, mTotal)) - 1);
    ZData::ZDataChangedEventArgs change(int32_t(mStart), int32_t(last), ZData::ChangeModified);
    DataChanged.Raise(*this, change);
}

uint32_t ZPreviewFixedRowsAdapter::GetIndependentValue(uint32_t, ZDataValue& out)
{
    out.Clear();
    return ZData::InvalidOperation;
}

uint32_t ZPreviewFixedRowsAdapter::GetIndependentValues(uint32_t, uint32_t&, QVector<ZDataValue>& out)
{
    out.clear();
    return ZData::InvalidOperation;
}

void ZPreviewFixedRowsAdapter::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    const uint32_t oldTotal = mTotal;
    RecomputeTotal();
    const bool wholeData = args.mCollecting;
    // Rows from mStart on show the fixed value, so an upstream change that begins there alters
    // nothing shown, unless the data is being collected.
    if (args.mFirstIndex >= 0 && uint32_t(args.mFirstIndex) >= mStart && !wholeData)
        return;
    // A changed total moves the end of the preview, so the range is stretched to the new last row;
    // otherwise the upstream's own last index goes on.
    const int32_t last = mTotal == oldTotal && !wholeData ? args.mLastIndex : int32_t(mTotal) - 1;
    RaiseChange(args, args.mFirstIndex, last, args.mChangeType);
}

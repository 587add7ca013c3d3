/*
 * Puts one stored number in the rows from mStart up to mTotal and passes reads of earlier rows to
 * the upstream. The number carries the placeholder flag while set, and text reads build their text
 * from it on each call. Changing it updates number and total under one guard, and listeners hear
 * of it afterwards.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QVariant>

#include <limits>

ZPreviewDataFixedValueAdapter::ZPreviewDataFixedValueAdapter()
    : ZPreviewFixedRowsAdapter(AdapterRank, 0, 0)
{
}

ZPreviewDataFixedValueAdapter::ZPreviewDataFixedValueAdapter(
    uint32_t start, uint32_t count, const ZDataValue& value)
    : ZPreviewFixedRowsAdapter(AdapterRank, start, count)
{
    mFixedValue = value;
    if (mFixedValue.IsSet())
        mFixedValue.AddFlags(ZData::AttributePreview);
    // The total is worked out once the value is stored, since HasFixedValue answers from
    // mFixedValue.
    RecomputeTotal();
}

void ZPreviewDataFixedValueAdapter::SetFixedValue(const ZDataValue& value)
{
    if (value.EqualsWithTolerance(mFixedValue))
        return;
    // Kept before RecomputeTotal overwrites mTotal, because the announcement needs the earlier
    // total.
    const uint32_t oldTotal = mTotal;
    {
        ChainChangeGuard guard(GetChainLock());
        mFixedValue = value;
        // The flag is added to the stored copy anew, as the assignment above replaced the
        // attributes along with the number.
        if (mFixedValue.IsSet())
            mFixedValue.AddFlags(ZData::AttributePreview);
        RecomputeTotal();
    }
    AnnounceFixedValue(oldTotal);
}

ZDataAdapter* ZPreviewDataFixedValueAdapter::Clone()
{
    auto* copy = new ZPreviewDataFixedValueAdapter(mStart, mFixedCount, mFixedValue);
    // The constructor starts from AdapterRank, so a rank set later has to be carried over by hand.
    copy->SetRank(mRank);
    return copy;
}

void ZPreviewDataFixedValueAdapter::GetAdapterToken(ZAdapterToken& token)
{
    // The token holds a single double, so a value that is imaginary is written as NaN.
    const double value
        = mFixedValue.IsImaginary() ? std::numeric_limits<double>::quiet_NaN() : mFixedValue.GetValue();
    token = ZAdapterToken(0, TypePreviewFixedValue, int32_t(mRank), QVariant(int(mStart)),
        QVariant(int(mFixedCount)), QVariant(value));
}

void ZPreviewDataFixedValueAdapter::SetParameter3(const QVariant& value)
{
    SetFixedValue(ZDataValue::MakeSet(value.toDouble()));
}

uint32_t ZPreviewDataFixedValueAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    out.Clear();
    // With mStart 10 and mTotal 15, row 9 is the upstream's, rows 10 to 14 give the fixed value,
    // and row 15 is InvalidIndex.
    if (index < mStart)
        return ZDataAdapter::GetValue(index, out);
    if (index >= mTotal)
        return ZData::InvalidIndex;
    out = mFixedValue;
    return ZData::NoError;
}

uint32_t ZPreviewDataFixedValueAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    out.Clear();
    if (index < mStart)
        return ZDataAdapter::GetDisplayValue(index, out);
    if (index >= mTotal)
        return ZData::InvalidIndex;
    out = ZTextValue(mFixedValue);
    return ZData::NoError;
}

uint32_t ZPreviewDataFixedValueAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadFixedRows(
        first, count, out, mFixedValue, [this](uint32_t f, uint32_t& n, QVector<ZDataValue>& run) {
            return ZDataAdapter::GetValues(f, n, run);
        });
}

uint32_t ZPreviewDataFixedValueAdapter::GetValueAt(const ZDataValue&, uint32_t&, ZDataValue& out)
{
    out.Clear();
    return ZData::InvalidOperation;
}

uint32_t ZPreviewDataFixedValueAdapter::GetLastValidValue(ZDataValue& out)
{
    // Answered from the stored value alone, without a read of the upstream or a look at mTotal.
    out = mFixedValue;
    return ZData::NoError;
}

uint32_t ZPreviewDataFixedValueAdapter::GetLastValidDisplayValue(ZTextValue& out)
{
    out = ZTextValue(mFixedValue);
    return ZData::NoError;
}

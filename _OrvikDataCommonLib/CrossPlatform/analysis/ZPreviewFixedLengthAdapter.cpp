/*
 * Shows the leading rows of the upstream with a constant added to each set value. Reads first
 * refuse or shorten what lies past mLength, then let the base class fetch from the upstream, then
 * pass the result through Shift. Display texts are made from the shifted value, so text and number
 * agree, while independent values are bounded in the same way but never shifted. Change events are
 * clipped to the same length on their way to the listeners.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedLengthAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDebug>
#include <QVariant>

#include <algorithm>
#include <cmath>

ZPreviewFixedLengthAdapter::ZPreviewFixedLengthAdapter()
    : ZDataAdapter(AdapterRank)
{
}

ZPreviewFixedLengthAdapter::ZPreviewFixedLengthAdapter(uint32_t length, double offset)
    : ZDataAdapter(AdapterRank)
    , mLength(length)
    , mOffset(std::isfinite(offset) ? offset : 0.0)
{
    if (!std::isfinite(offset))
        qDebug("ZPreviewFixedLengthAdapter: the offset %f is no number to add; 0 is used", offset);
}

ZDataAdapter* ZPreviewFixedLengthAdapter::Clone()
{
    auto* copy = new ZPreviewFixedLengthAdapter(mLength, mOffset);
    // The constructor starts every copy at AdapterRank, so a rank set since then has to be carried
    // over separately.
    copy->SetRank(mRank);
    return copy;
}

void ZPreviewFixedLengthAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(
        0, TypePreviewFixedLength, int32_t(mRank), QVariant(int(mLength)), QVariant(mOffset), QVariant());
}

void ZPreviewFixedLengthAdapter::Shift(ZDataValue& value) const
{
    // A value in any other state passes through unchanged.
    if (value.GetState() == ZDataValue::StateSet)
        value.Add(mOffset);
}

uint32_t ZPreviewFixedLengthAdapter::CutToLength(uint32_t first, uint32_t& count) const
{
    // This check also keeps the subtraction below from wrapping. With mLength 10, a read of 5 rows
    // from row 8 is shortened to 2, and one from row 10 is refused with count left at 5. Callers
    // test the result as a condition, which relies on NoError being 0.
    if (first >= mLength)
        return ZData::InvalidIndex;
    count = std::min(count, mLength - first);
    return ZData::NoError;
}

void ZPreviewFixedLengthAdapter::OnDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    // The sign is tested before the cast: a negative first index would turn into a huge unsigned
    // one and the change would be dropped.
    if (args.mFirstIndex >= 0 && uint32_t(args.mFirstIndex) >= mLength)
        return;
    if (DataChanged.HandlerCount() == 0)
        return;
    // Signed 64-bit arithmetic makes a length of 0 end at -1 instead of wrapping. With mLength
    // 100, a change of rows 90 to 150 goes on as 90 to 99.
    const int64_t last = std::min<int64_t>(args.mLastIndex, int64_t(mLength) - 1);
    ZData::ZDataChangedEventArgs change(args.mFirstIndex, int32_t(last), args.mChangeType, args.mPrimary,
        args.mCollecting, args.mDependentOnly, args.mFromReplay);
    DataChanged.Raise(*this, change);
}

uint32_t ZPreviewFixedLengthAdapter::GetCount()
{
    return mUpstream ? std::min(ZDataAdapter::GetCount(), mLength) : 0;
}

uint32_t ZPreviewFixedLengthAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    if (index >= mLength)
        return ZData::InvalidIndex;
    const uint32_t result = ZDataAdapter::GetValue(index, out);
    if (result == ZData::NoError)
        Shift(out);
    return result;
}

uint32_t ZPreviewFixedLengthAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    ZDataValue value;
    // Goes through this class's GetValue so that the text carries the offset; on failure the
    // caller's text stays as it was.
    const uint32_t result = GetValue(index, value);
    if (result == ZData::NoError)
        out = ZTextValue(value);
    return result;
}

uint32_t ZPreviewFixedLengthAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (const uint32_t refused = CutToLength(first, count))
        return refused;
    const uint32_t result = ZDataAdapter::GetValues(first, count, out);
    if (result != ZData::NoError)
        return result;
    // Stops at the smaller of count and the size of out, so a read that fills fewer rows than it
    // counts is not indexed past its end.
    for (uint32_t i = 0; i < count && i < uint32_t(out.size()); ++i)
        Shift(out[int(i)]);
    return result;
}

uint32_t ZPreviewFixedLengthAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetValueAt(x, index, out);
    if (result != ZData::NoError)
        return result;
    // The key search runs over the whole upstream and can find a row beyond the cut. The value is
    // then cleared, but index keeps the row that was found.
    if (index >= mLength) {
        out.Clear();
        return ZData::InvalidIndex;
    }
    Shift(out);
    return result;
}

uint32_t ZPreviewFixedLengthAdapter::GetLastValue(ZDataValue& out)
{
    const uint32_t rows = GetCount();
    if (!mUpstream)
        return ZData::NoDataConnection;
    // No rows is not an error: the answer is NoError with out untouched, so a caller has to ask
    // GetCount whether a value was written.
    if (rows == 0)
        return ZData::NoError;
    return GetValue(rows - 1, out);
}

uint32_t ZPreviewFixedLengthAdapter::GetLastDisplayValue(ZTextValue& out)
{
    ZDataValue value;
    const uint32_t result = GetLastValue(value);
    // The count is checked as well, since GetLastValue also answers NoError when there are no
    // rows; without it an empty value would replace the caller's text.
    if (result == ZData::NoError && GetCount() > 0)
        out = ZTextValue(value);
    return result;
}

uint32_t ZPreviewFixedLengthAdapter::GetLastValidValue(ZDataValue& out)
{
    return GetLastValue(out);
}

uint32_t ZPreviewFixedLengthAdapter::GetLastValidDisplayValue(ZTextValue& out)
{
    return GetLastDisplayValue(out);
}

uint32_t ZPreviewFixedLengthAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return index >= mLength ? uint32_t(ZData::InvalidIndex) : ZDataAdapter::GetIndependentValue(index, out);
}

uint32_t ZPreviewFixedLengthAdapter::GetIndependentValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    if (const uint32_t refused = CutToLength(first, count))
        return refused;
    return ZDataAdapter::GetIndependentValues(first, count, out);
}

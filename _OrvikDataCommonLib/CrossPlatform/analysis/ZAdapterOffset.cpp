/*
 * Adds a constant to numbers as they are read through an adapter chain, and takes it off again
 * from the keys that come back for a search. Single reads fetch the upstream value first and shift
 * it on success; block reads put the shift into one step list with the steps of the later
 * adapters. Row indexes and excluded runs are the upstream's, since adding a constant moves no
 * row. With an offset of 100 a stored 5 reads as 105, and a search for 105 asks the upstream for
 * 5.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <algorithm>
#include <cmath>

const QString ZAdapterOffset::OffsetAttribute = QStringLiteral("Offset");

ZAdapterOffset::ZAdapterOffset(int32_t type, double offset)
    : ZDataAdapter(AdapterRank)
    , mType(type == TypeOffset2 || type == TypeOffset3 ? type : int32_t(TypeOffset))
{
    // Going through SetOffset applies the finite check here too: an infinite offset leaves the
    // initial 0.0.
    SetOffset(offset);
}

void ZAdapterOffset::SetOffset(double offset)
{
    if (!std::isfinite(offset)) {
        qDebug("ZAdapterOffset::SetOffset: the offset %f is no number to add; it stays %f", offset, mOffset);
        return;
    }
    // Held for the assignment, so that a block read under the read lock uses one offset for all
    // its rows.
    ChainChangeGuard guard(GetChainLock());
    mOffset = offset;
}

ZDataAdapter* ZAdapterOffset::Clone()
{
    auto* copy = new ZAdapterOffset(TypeOffset, mOffset);
    copy->SetRank(mRank);
    return copy;
}

void ZAdapterOffset::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, mType, int32_t(mRank), QVariant(mOffset), QVariant(0.0), QVariant());
}

void ZAdapterOffset::SetParameter1(const QVariant& value)
{
    SetOffset(value.toDouble());
}

void ZAdapterOffset::Save(QDomElement& element)
{
    ZDataAdapter::Save(element);
    XmlWriteDoubleAttribute(element, OffsetAttribute, mOffset);
}

void ZAdapterOffset::Load(QDomElement& element)
{
    ZDataAdapter::Load(element);
    SetOffset(XmlDoubleAttributeOr(element, OffsetAttribute, 0.0));
}

ZDataValue ZAdapterOffset::Unshifted(const ZDataValue& key) const
{
    ZDataValue back(key);
    // A key that is not an ordinary set value has nothing to subtract from and goes upstream as it
    // is.
    if (back.GetState() == ZDataValue::StateSet)
        back.Subtract(mOffset);
    return back;
}

uint32_t ZAdapterOffset::GetValue(uint32_t index, ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetValue(index, out);
    if (result == ZData::NoError)
        Shift(out);
    return result;
}

uint32_t ZAdapterOffset::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return GetSteppedValues(first, count, out, ZValueSteps());
}

uint32_t ZAdapterOffset::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later)
{
    ZValueSteps steps;
    // The own shift comes first because later adapters work on shifted values: with offset 100, a
    // later step that doubled would have to turn 5 into 210, not 110.
    steps.AddShift(ZValueSteps::SetValues, mOffset);
    if (steps.Append(later))
        return GetUpstreamSteppedValues(first, count, out, steps);
    // More steps than one list holds (the list is unchanged): this adapter's pass, then the later ones'.
    const uint32_t result = ZDataAdapter::GetValues(first, count, out);
    if (result == ZData::NoError) {
        steps.Apply(out.data(), out.size());
        later.Apply(out.data(), out.size());
    }
    return result;
}

uint32_t ZAdapterOffset::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    return GetUpstreamExcludedRuns(first, count, runs);
}

uint32_t ZAdapterOffset::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetValueAt(x, index, out);
    if (result == ZData::NoError)
        Shift(out);
    return result;
}

uint32_t ZAdapterOffset::GetLastValue(ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetLastValue(out);
    if (result == ZData::NoError)
        Shift(out);
    return result;
}

uint32_t ZAdapterOffset::GetLastValidValue(ZDataValue& out)
{
    return GetLastValue(out);
}

uint32_t ZAdapterOffset::GetLastValidDisplayValue(ZTextValue& out)
{
    // The text is made from the shifted number, as the upstream's own text would lack the offset.
    // On failure out is not touched.
    ZDataValue value;
    const uint32_t result = GetLastValue(value);
    if (result == ZData::NoError)
        out = ZTextValue(value);
    return result;
}

uint32_t ZAdapterOffset::MapValue(const ZDataValue& in, ZDataValue& out)
{
    // The input is on the shifted scale and the answer must be too. With offset 100, an input of
    // 105 goes up as 5; if that maps to 7, the answer is 107.
    const uint32_t result = ZDataAdapter::MapValue(Unshifted(in), out);
    if (result == ZData::NoError)
        Shift(out);
    return result;
}

uint32_t ZAdapterOffset::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    // Key and column differ from the upstream's by the same amount, so their order holds and the
    // rounding ends on the same row.
    return ZDataAdapter::FindIndex(Unshifted(x), roundUp, mustBeInRange);
}

uint32_t ZAdapterOffset::GetIndexOf(const ZDataValue& x)
{
    return ZDataAdapter::GetIndexOf(Unshifted(x));
}

void ZAdapterOffset::AdjustValue(ZDataValue& value)
{
    ZDataAdapter::AdjustValue(value);
    Shift(value);
}

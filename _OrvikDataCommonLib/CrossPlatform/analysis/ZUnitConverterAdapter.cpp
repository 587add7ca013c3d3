/*
 * Passes numbers through a chain of adapters in two directions. Reads ask upstream first and
 * convert the answer from the source unit to the target unit, while edits are converted back
 * before they go upstream. Both directions share one conversion object, whose units change only
 * under the chain's guard once the adapter is in use. Block reads try to hand their conversion
 * upstream as a step, so that the whole chain can be done in one pass over the values.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QVariant>

#include <algorithm>

// Save and Load share these names. With a changed text, units already stored under the old one
// would no longer be found, and Load would fall back to 0.
const QString ZUnitConverterAdapter::SourceUnitAttribute = QStringLiteral("ConverterBaseUnit");
const QString ZUnitConverterAdapter::TargetUnitAttribute = QStringLiteral("ConverterConverterUnit");

namespace {
// Value kinds whose texts are numbers to convert; kind 2 holds plain texts.
bool IsConvertedTextKind(int32_t kind)
{
    return kind == 0 || kind == 1 || kind == 3;
}
} // namespace

ZUnitConverterAdapter::ZUnitConverterAdapter()
    : ZDataAdapter(AdapterRank)
{
}

void ZUnitConverterAdapter::SetSourceUnit(int32_t unit)
{
    // Held until the function returns, so a reader under the chain's lock sees the conversion
    // before or after the change, not halfway.
    ChainChangeGuard guard(GetChainLock());
    mConversion.SetSourceUnit(unit);
}

void ZUnitConverterAdapter::SetTargetUnit(int32_t unit)
{
    ChainChangeGuard guard(GetChainLock());
    mConversion.SetTargetUnit(unit);
}

ZDataAdapter* ZUnitConverterAdapter::Clone()
{
    // The copy is set up without a guard because no other thread can know it yet.
    auto* copy = new ZUnitConverterAdapter;
    copy->SetRank(mRank);
    copy->mConversion = mConversion;
    return copy;
}

void ZUnitConverterAdapter::GetAdapterToken(ZAdapterToken& token)
{
    // Rank and both units go into the token, so adapters that differ in a unit give different
    // tokens.
    token = ZAdapterToken(0, TypeUnitConverter, int32_t(mRank), QVariant(mConversion.GetSourceUnit()),
        QVariant(mConversion.GetTargetUnit()), QVariant());
}

void ZUnitConverterAdapter::Save(QDomElement& element)
{
    ZDataAdapter::Save(element);
    XmlWriteIntAttribute(element, SourceUnitAttribute, mConversion.GetSourceUnit());
    XmlWriteIntAttribute(element, TargetUnitAttribute, mConversion.GetTargetUnit());
}

void ZUnitConverterAdapter::Load(QDomElement& element)
{
    // The base part is loaded before the guard is taken. One guard then covers both units, so no
    // reader under the lock meets the new source unit with the old target unit. A missing
    // attribute gives 0, not the -1 of an unset unit.
    ZDataAdapter::Load(element);
    ChainChangeGuard guard(GetChainLock());
    mConversion.SetSourceUnit(XmlIntAttributeOr(element, SourceUnitAttribute, 0));
    mConversion.SetTargetUnit(XmlIntAttributeOr(element, TargetUnitAttribute, 0));
}

// Reads: converted when the upstream answered.

uint32_t ZUnitConverterAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    // On any other result, out stays as upstream left it, unconverted.
    const uint32_t result = ZDataAdapter::GetValue(index, out);
    if (result == ZData::NoError)
        mConversion.Convert(out);
    return result;
}

uint32_t ZUnitConverterAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // An empty list of later steps makes this the same path as a stepped read.
    return GetSteppedValues(first, count, out, ZValueSteps());
}

uint32_t ZUnitConverterAdapter::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later)
{
    // This conversion must come before the later steps, which expect values in the unit shown.
    // With metres shown as millimetres and a later step that adds 1, 2 becomes 2000 and then 2001;
    // the reverse order would give 3000.
    ZValueSteps steps;
    if (mConversion.AddBlockStep(steps) && steps.Append(later))
        return GetUpstreamSteppedValues(first, count, out, steps);
    // More steps than one list holds: this adapter's pass, then the later ones'.
    const uint32_t result = ZDataAdapter::GetValues(first, count, out);
    if (result == ZData::NoError) {
        // Same order as in the joined list: convert first, then the later steps.
        mConversion.ConvertBlock(out.data(), out.size());
        later.Apply(out.data(), out.size());
    }
    return result;
}

uint32_t ZUnitConverterAdapter::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    return GetUpstreamExcludedRuns(first, count, runs);
}

uint32_t ZUnitConverterAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    // Only the value found is converted; x goes upstream as it came.
    const uint32_t result = ZDataAdapter::GetValueAt(x, index, out);
    if (result == ZData::NoError)
        mConversion.Convert(out);
    return result;
}

uint32_t ZUnitConverterAdapter::GetLastValue(ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetLastValue(out);
    if (result == ZData::NoError)
        mConversion.Convert(out);
    return result;
}

uint32_t ZUnitConverterAdapter::GetLastValidValue(ZDataValue& out)
{
    const uint32_t result = ZDataAdapter::GetLastValidValue(out);
    if (result == ZData::NoError)
        mConversion.Convert(out);
    return result;
}

uint32_t ZUnitConverterAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    // The input goes upstream unconverted, and only the mapped result changes unit.
    const uint32_t result = ZDataAdapter::MapValue(in, out);
    if (result == ZData::NoError)
        mConversion.Convert(out);
    return result;
}

uint32_t ZUnitConverterAdapter::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    // Unlike in GetValueAt, x is taken back to the data's own unit before the upstream search.
    return ZDataAdapter::FindIndex(Back(x), roundUp, mustBeInRange);
}

void ZUnitConverterAdapter::AdjustValue(ZDataValue& value)
{
    // Upstream adjusts in its own unit first, the same order as in a read.
    ZDataAdapter::AdjustValue(value);
    mConversion.Convert(value);
}

// Edits: values go back into the data's own unit.

ZDataValue ZUnitConverterAdapter::Back(const ZDataValue& value) const
{
    // ConvertBack works in place, so it gets a copy and the caller's value stays as it was.
    ZDataValue back(value);
    mConversion.ConvertBack(back);
    return back;
}

QVector<ZDataValue> ZUnitConverterAdapter::Back(const QVector<ZDataValue>& values) const
{
    // Where ConvertBack leaves every value as it is, the values stay shared instead of copied.
    if (mConversion.GetSourceUnit() == mConversion.GetTargetUnit() || mConversion.GetState() != 1)
        return values;
    // The list is shared until the loop's first non-const access detaches it, so the caller's
    // values are not touched.
    QVector<ZDataValue> back(values);
    for (ZDataValue& value : back)
        mConversion.ConvertBack(value);
    return back;
}

bool ZUnitConverterAdapter::ConvertsTexts() const
{
    return IsConvertedTextKind(mValueKind) && !mConversion.IsIdentity();
}

QString ZUnitConverterAdapter::ConvertTextBack(const QString& text)
{
    // Plain texts of kind 2, and all texts under an identity conversion, leave here exactly as
    // typed.
    if (text.isEmpty() || !ConvertsTexts())
        return text;
    bool error = false;
    int decimals = 0;
    // A text that does not parse as a number is returned unchanged below. The decimals typed are
    // kept for the formatting.
    const double number = ZNumberFormatter::ParseNumberText(text, &error, &decimals);
    if (error)
        return text;
    ZNumberFormatter formatter;
    ZData::IDataInfo* dataSet = GetDataInfo();
    // The column's own format is used where there is a measurement, so that the rewritten text
    // matches its neighbours.
    ZData::IDataMeasurement* source = dataSet ? dataSet->GetMeasurement() : nullptr;
    if (source)
        formatter = source->GetNumberFormatter();
    else
        formatter.SetSNThresholdAllowed(false);
    ZDataValue value = ZDataValue::MakeSet(number);
    mConversion.ConvertBack(value);
    // Takes the larger of the decimals typed and those the converted number needs. With metres
    // shown as millimetres, "2500" has none but becomes 2.5 and needs one; with the units swapped,
    // "2.50" becomes 2500 and keeps its two.
    formatter.SetFixedDecimals(std::max(decimals, CountDecimalPlaces(value.GetValue())));
    formatter.SetValue(value.GetValue());
    return formatter.BuildText();
}

QVariant ZUnitConverterAdapter::ConvertVariantBack(const QVariant& value)
{
    // Strings depend on the value kind through ConvertTextBack; other variants are converted
    // whatever the kind. A number comes back as a double even if it was an integer, and a variant
    // that is no number passes unchanged.
    if (value.type() == QVariant::String)
        return QVariant(ConvertTextBack(value.toString()));
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(Back(ZDataValue::MakeSet(number)).GetValue()) : value;
}

uint32_t ZUnitConverterAdapter::SetVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return ZDataAdapter::SetVariantAt(index, independent, ConvertVariantBack(value));
}

uint32_t ZUnitConverterAdapter::SetValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return ZDataAdapter::SetValueAt(index, independent, Back(dependent));
}

uint32_t ZUnitConverterAdapter::SetValueAtIndependent(
    const ZDataValue& independent, const ZDataValue& dependent)
{
    return ZDataAdapter::SetValueAtIndependent(independent, Back(dependent));
}

uint32_t ZUnitConverterAdapter::AppendTextValue(const ZDataValue& independent, const ZTextValue& text)
{
    // Works on a copy, and an empty record goes on without a SetText call.
    ZTextValue converted(text);
    if (!text.IsEmptyRecord())
        converted.SetText(ConvertTextBack(text.GetText()));
    return ZDataAdapter::AppendTextValue(independent, converted);
}

uint32_t ZUnitConverterAdapter::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return ZDataAdapter::AppendValue(independent, Back(dependent));
}

uint32_t ZUnitConverterAdapter::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    // The list form of Back avoids a copy when nothing would change.
    return ZDataAdapter::AppendValues(independents, Back(dependents));
}

uint32_t ZUnitConverterAdapter::WriteVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return ZDataAdapter::WriteVariantAt(index, independent, ConvertVariantBack(value));
}

uint32_t ZUnitConverterAdapter::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return ZDataAdapter::WriteValueAt(index, independent, Back(dependent));
}

uint32_t ZUnitConverterAdapter::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return ZDataAdapter::WriteBlocks(index, independents, Back(dependents));
}

uint32_t ZUnitConverterAdapter::ReplaceVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return ZDataAdapter::ReplaceVariantAt(index, independent, ConvertVariantBack(value));
}

uint32_t ZUnitConverterAdapter::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return ZDataAdapter::ReplaceValueAt(index, independent, Back(dependent));
}

uint32_t ZUnitConverterAdapter::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return ZDataAdapter::WriteValues(index, independents, Back(dependents));
}

uint32_t ZUnitConverterAdapter::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return ZDataAdapter::WriteDependentValues(index, Back(dependents));
}

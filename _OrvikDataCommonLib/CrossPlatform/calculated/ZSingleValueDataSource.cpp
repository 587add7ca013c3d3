/*
 * Keeps one value in the base unit and converts at the edges. The setters for other units convert
 * a copy and pass it to SetValue, so its checks, display-range update and event apply to them too;
 * the getters convert a copy on the way out. Loading writes the value directly, past SetValue.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSingleValueDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZConstantDataAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/SingleValueElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {
// Returned to callers as the failure code; 0 means done, which includes a value SetValue ignored.
constexpr int32_t UnitsDoNotConvert = 10;

// False, leaving the value, when the units are of different groups or one is none.
bool ConvertSingleValue(ZDataValue& value, int32_t fromUnit, int32_t toUnit)
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(fromUnit);
    // Tested before converting, so that on failure the caller's value is untouched.
    if (conversion.SetTargetUnit(toUnit) != ZUnitConversion::Ready)
        return false;
    conversion.Convert(value);
    return true;
}
} // namespace

ZSingleValueDataSource::ZSingleValueDataSource(const QUuid& euid)
{
    SetEUID(euid);
}

int32_t ZSingleValueDataSource::SetValue(const ZDataValue& value)
{
    if (!value.IsUsable())
        return 0;
    // A value in the not-a-number state never equals, so the first usable value always goes in.
    if (mValue.GetRealValue() == value.GetValue())
        return 0;
    // Made before the assignment, while mValue still holds the old value the event reports.
    ZData::ZSingleValueChangedEventArgs args(mValue, value);
    mValue = value;
    // Before the event, so that handlers find the display range already on the new value.
    InitDefaults();
    RaiseValueChanged(args);
    return 0;
}

int32_t ZSingleValueDataSource::SetValueInDisplayUnit(const ZDataValue& value)
{
    ZDataValue converted = value;
    if (GetBaseUnit() != GetDefaultUnit())
        ConvertSingleValue(converted, GetDefaultUnit(), GetBaseUnit());
    return SetValue(converted);
}

int32_t ZSingleValueDataSource::SetValueInUnit(const ZDataValue& value, int32_t unit)
{
    ZDataValue converted = value;
    // Equal units skip the conversion, so a source whose unit converts to nothing can still be set
    // in its own base unit.
    if (unit != GetBaseUnit() && !ConvertSingleValue(converted, unit, GetBaseUnit()))
        return UnitsDoNotConvert;
    return SetValue(converted);
}

void ZSingleValueDataSource::GetValue(ZDataValue& out) const
{
    out = mValue;
}

void ZSingleValueDataSource::GetValueInDisplayUnit(ZDataValue& out) const
{
    out = mValue;
    if (GetBaseUnit() != GetDefaultUnit())
        ConvertSingleValue(out, GetBaseUnit(), GetDefaultUnit());
}

int32_t ZSingleValueDataSource::GetValueInUnit(ZDataValue& out, int32_t unit) const
{
    out = mValue;
    if (unit == GetBaseUnit())
        return 0;
    return ConvertSingleValue(out, GetBaseUnit(), unit) ? 0 : UnitsDoNotConvert;
}

void ZSingleValueDataSource::SetDataSymbol(const ZDataSymbol& symbol)
{
    // The flag is tested too, so a first symbol that happens to equal the default-made one is
    // still stored and announced.
    if (mDataSymbolAssigned && symbol == mDataSymbol)
        return;
    mDataSymbol = symbol;
    mDataSymbolAssigned = true;
    ZData::ZDataSymbolChangedEventArgs args(mDataSymbol);
    RaiseDataSymbolChanged(args);
}

ZDataAdapter* ZSingleValueDataSource::CreateDataAdapter()
{
    return new ZConstantDataAdapter(GetSingleValueInterface());
}

ZDataSymbol ZSingleValueDataSource::GetDataSymbol()
{
    // Drawn on first request, so sources never asked do not use up the automatic sequence. The
    // flag keeps later calls on the same symbol; no event is raised.
    if (!mDataSymbolAssigned) {
        mDataSymbol = ZDataSymbol::NextAutomatic();
        mDataSymbolAssigned = true;
    }
    return mDataSymbol;
}

void ZSingleValueDataSource::InitDefaults()
{
    const double value = mValue.GetRealValue();
    // Minimum and maximum coincide: a value of 4.2 gives a display range from 4.2 to 4.2.
    SetDefaultMinimumDisplayValue(value);
    SetDefaultMaximumDisplayValue(value);
    StoreDefaultAccuracy(0.0);
}

void ZSingleValueDataSource::SaveSourceSettings(QDomElement& element)
{
    ZDataSource::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteDoubleAttribute(element, SingleValueElementNames::Value, mValue.GetRealValue());
    QDomElement symbol = element.ownerDocument().createElement(SingleValueElementNames::DataSymbol);
    mDataSymbol.Save(symbol);
    element.appendChild(symbol);
}

void ZSingleValueDataSource::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    if (element.isNull())
        return;
    double value = 0.0;
    XmlReadDoubleAttribute(element, SingleValueElementNames::Value, value);
    // InitDefaults is not run here, so the display range stays as the base class load left it.
    mValue = ZDataValue::MakeSet(value);
    QDomElement symbol = element.firstChildElement(SingleValueElementNames::DataSymbol);
    if (!symbol.isNull()) {
        mDataSymbol.Load(symbol);
        // Without the flag, the next GetDataSymbol would replace the loaded symbol with an
        // automatic one.
        mDataSymbolAssigned = true;
    }
}

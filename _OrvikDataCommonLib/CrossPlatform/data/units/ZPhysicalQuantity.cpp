/*
 * Adds the unit to the stored and printed forms of a data value. The base class saves and loads
 * the value in the same element; the valid flag is not written.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"

#include <QDomElement>
#include <QLocale>

#include <cstdio>

namespace {
const QString UnitsAttribute = QStringLiteral("Units");
}

void ZPhysicalQuantity::Save(QDomElement& element)
{
    ZDataValue::Save(element);
    element.setAttribute(UnitsAttribute, mUnit);
}

void ZPhysicalQuantity::Load(QDomElement& element)
{
    ZDataValue::Load(element);
    // A missing or unreadable attribute gives 0, the unitless code.
    mUnit = element.attribute(UnitsAttribute).toInt();
}

QString ZPhysicalQuantity::ToText() const
{
    // The longest finite double needs 319 characters here: sign, 309 digits, point, 6 decimals,
    // space and terminator.
    char number[400];
    std::snprintf(number, sizeof number, "%lf ", GetRealValue());
    return QString::fromLatin1(number) + GetUnitCodeName(mUnit);
}

QString ZPhysicalQuantity::ToDebugString() const
{
    return QStringLiteral("{Value: %1, Units: %2}")
        .arg(QString::number(GetValue(), 'g', QLocale::FloatingPointShortest))
        .arg(mUnit);
}

/*
 * Converts metres into a display unit through ZUnitConversion and looks up unit names; NaN stands
 * for every conversion that fails.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <cmath>
#include <limits>

namespace WorldLengthUnits {

double FromMetres(double metres, int unit)
{
    if (!std::isfinite(metres))
        return std::numeric_limits<double>::quiet_NaN();
    if (unit == Metres)
        return metres;
    ZUnitConversion conversion;
    conversion.SetTargetUnit(unit);
    conversion.SetSourceUnit(Metres);
    // Both units must be set before the factors are computed, and Convert is reached only when
    // those are ready.
    if (conversion.ComputeFactors() != ZUnitConversion::Ready)
        return std::numeric_limits<double>::quiet_NaN();
    ZDataValue value = ZDataValue::MakeSet(metres);
    conversion.Convert(value);
    const double converted = value.GetRealValue();
    // Checked again after the conversion, which may leave the value unset or take a large length
    // out of range.
    return value.IsSet() && std::isfinite(converted) ? converted : std::numeric_limits<double>::quiet_NaN();
}

QString Name(int unit)
{
    const QString name = ZHWResourceInfo::Instance().GetUnitName(unit);
    return name.isEmpty() ? GetUnitCodeName(unit) : name;
}

} // namespace WorldLengthUnits

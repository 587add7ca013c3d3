#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "framework/core/format/ZNumberFormatter.h"

QString ZIntRangePropertyManager::valueText(const QtProperty* property) const
{
    int lower = 0;
    int upper = 0;
    if (!ReadBounds(Value(property), lower, upper))
        return QString();
    return RangeText(property, ZNumberFormatter::IntegerToString(lower, false, false),
        ZNumberFormatter::IntegerToString(upper, false, false));
}

bool ZIntRangePropertyManager::ReadBounds(const QVariant& value, int& lower, int& upper) const
{
    return ReadBoundsOf<ZIntRangeButtonType>(value, lower, upper);
}

#include "CrossPlatform/properties/managers/ZIntRangeWithStatePropertyManager.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "framework/core/format/ZNumberFormatter.h"

QString ZIntRangeWithStatePropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<ZIntRangeWithStateType>())
        return QString();
    const ZIntRangeWithStateType range = value.value<ZIntRangeWithStateType>();
    return RangeText(property, ZNumberFormatter::IntegerToString(range.mMinimum, false, false),
        ZNumberFormatter::IntegerToString(range.mMaximum, false, false));
}

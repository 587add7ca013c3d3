#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "framework/core/format/ZNumberFormatter.h"

namespace {

QString BoundText(double bound)
{
    return ZNumberFormatter::FormatDouble(bound, true, 6, false, true);
}

} // namespace

QString ZDoubleRangePropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<ZDoubleRangeType>())
        return QString();
    const ZDoubleRangeType range = value.value<ZDoubleRangeType>();
    return RangeText(property, BoundText(range.mMinimum), BoundText(range.mMaximum));
}

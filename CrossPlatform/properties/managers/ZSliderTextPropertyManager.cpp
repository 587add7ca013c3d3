#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"

bool ZSliderTextPropertyManager::ReadBounds(const QVariant& value, int& lower, int& upper) const
{
    if (!value.canConvert<ZIntRangeSliderType>())
        return false;
    const ZIntRangeSliderType range = value.value<ZIntRangeSliderType>();
    lower = range.mMinimum;
    upper = range.mMaximum;
    return true;
}

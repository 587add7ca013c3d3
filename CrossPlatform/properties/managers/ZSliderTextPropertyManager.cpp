/*
 * Takes a held value's two bounds from a ZIntRangeSliderType by way of ReadBoundsOf.
 */
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"

bool ZSliderTextPropertyManager::ReadBounds(const QVariant& value, int& lower, int& upper) const
{
    return ReadBoundsOf<ZIntRangeSliderType>(value, lower, upper);
}

/*
 * Uses one reciprocal for both directions, since it undoes itself.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcInverseProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcInverseProcessor::Apply(ZDataValue& value)
{
    // DoubleDividedBy(1.0) puts the value below the line: 4 becomes 1.0 / 4 = 0.25.
    if (value.IsUsable())
        value = value.DoubleDividedBy(1.0);
    return ZData::NoError;
}

uint32_t ZQuickCalcInverseProcessor::ApplyInverse(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.DoubleDividedBy(1.0);
    return ZData::NoError;
}

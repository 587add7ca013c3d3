/*
 * Flips the sign in both directions, as negation is its own inverse.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcNegateProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcNegateProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.Negate();
    return ZData::NoError;
}

uint32_t ZQuickCalcNegateProcessor::ApplyInverse(ZDataValue& value)
{
    // A written -5 is stored as 5 and reads back as -5.
    if (value.IsUsable())
        value = value.Negate();
    return ZData::NoError;
}

/*
 * Reads the square root and writes the square, keeping the sign in a flag.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcSqrtProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcSqrtProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.SquareRoot();
    return ZData::NoError;
}

uint32_t ZQuickCalcSqrtProcessor::ApplyInverse(ZDataValue& value)
{
    if (!value.IsUsable())
        return ZData::NoError;
    // The flag makes the stored square read back as the negative root.
    const bool negative = value.GetValue() < 0.0;
    // Squaring loses the sign, so it is read beforehand: -3 is stored as 9 with the flag, 3 as 9
    // without.
    value = value.Square();
    if (negative)
        value.AddFlags(ZData::AttributeNegativeRoot);
    return ZData::NoError;
}

/*
 * Turns 2 into 0.25 on reading and back on writing.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcInverseSqProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

// Imaginary values are squared too, as in the squaring processor.
uint32_t ZQuickCalcInverseSqProcessor::Apply(ZDataValue& value)
{
    // Imaginary is tested separately, so such a value is converted even if it does not count as
    // usable.
    if (value.IsImaginary() || value.IsUsable())
        value = value.Square().DoubleDividedBy(1.0);
    return ZData::NoError;
}

uint32_t ZQuickCalcInverseSqProcessor::ApplyInverse(ZDataValue& value)
{
    // Undoes both steps: 0.25, 0.5, 2.
    if (value.IsUsable())
        value = value.SquareRoot().DoubleDividedBy(1.0);
    return ZData::NoError;
}

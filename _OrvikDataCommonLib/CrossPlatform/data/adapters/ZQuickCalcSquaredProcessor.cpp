#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcSquaredProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

// Imaginary values are squared too: they read back as the negative numbers they came from.
uint32_t ZQuickCalcSquaredProcessor::Apply(ZDataValue& value)
{
    if (value.IsImaginary() || value.IsUsable())
        value = value.Square();
    return ZData::NoError;
}

uint32_t ZQuickCalcSquaredProcessor::ApplyInverse(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.SquareRoot();
    return ZData::NoError;
}

/*
 * Pairs Ln for reading with Exp for writing.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcNaturalLogProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcNaturalLogProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.Ln();
    return ZData::NoError;
}

uint32_t ZQuickCalcNaturalLogProcessor::ApplyInverse(ZDataValue& value)
{
    // Writing 0 stores 1, whose logarithm reads back as 0.
    if (value.IsUsable())
        value = value.Exp();
    return ZData::NoError;
}

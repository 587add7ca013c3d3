/*
 * Cubes on reading and takes the cube root on writing, so 2 reads as 8.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcCubedProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcCubedProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value = value.Cube();
    return ZData::NoError;
}

uint32_t ZQuickCalcCubedProcessor::ApplyInverse(ZDataValue& value)
{
    // An unusable value still answers NoError and stays unchanged.
    if (value.IsUsable())
        value = value.CubeRoot();
    return ZData::NoError;
}

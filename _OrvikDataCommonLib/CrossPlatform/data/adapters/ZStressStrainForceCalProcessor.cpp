/*
 * Reading multiplies a usable value in place by five and writing divides it again; both directions
 * return NoError even when the value was skipped.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZStressStrainForceCalProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZStressStrainForceCalProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value.MultiplyBy(5.0);
    return ZData::NoError;
}

uint32_t ZStressStrainForceCalProcessor::ApplyInverse(ZDataValue& value)
{
    if (value.IsUsable())
        value.DivideBy(5.0);
    return ZData::NoError;
}

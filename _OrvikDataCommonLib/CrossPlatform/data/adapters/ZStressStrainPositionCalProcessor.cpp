/*
 * Reading divides a usable value in place by two pi, so 6.283185307179586 becomes 1, and writing
 * multiplies it back; both directions return NoError either way.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZStressStrainPositionCalProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

namespace {
constexpr double TwoPi = 6.283185307179586;
}

uint32_t ZStressStrainPositionCalProcessor::Apply(ZDataValue& value)
{
    if (value.IsUsable())
        value.DivideBy(TwoPi);
    return ZData::NoError;
}

uint32_t ZStressStrainPositionCalProcessor::ApplyInverse(ZDataValue& value)
{
    if (value.IsUsable())
        value.MultiplyBy(TwoPi);
    return ZData::NoError;
}

/*
 * Maps a kind number to the processor that carries out its function, and supplies the refusing
 * behaviour of the base class for kinds that have none.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcCubedProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcInverseProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcInverseSqProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcNaturalLogProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcNegateProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcSqrtProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcSquaredProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZStressStrainForceCalProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZStressStrainPositionCalProcessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

uint32_t ZQuickCalcProcessor::Apply(ZDataValue&)
{
    return ZData::InvalidValue;
}

// Leaves the value alone, so a caller that ignores the result goes on with the value it passed in.
uint32_t ZQuickCalcProcessor::ApplyInverse(ZDataValue&)
{
    return ZData::InvalidValue;
}

ZQuickCalcProcessor* ZQuickCalcProcessor::Create(int32_t kind)
{
    // The numbers are saved with each adapter, so changing one would alter the meaning of stored
    // data. ZQuickCalcAdapter::Clone passes GetType() back in here, so a case must match what its
    // processor reports. The caller owns the new object.
    switch (kind) {
    case 1:
        return new ZQuickCalcSquaredProcessor;
    case 2:
        return new ZQuickCalcCubedProcessor;
    case 3:
        return new ZQuickCalcSqrtProcessor;
    case 4:
        return new ZQuickCalcInverseProcessor;
    case 5:
        return new ZQuickCalcInverseSqProcessor;
    case 6:
        return new ZQuickCalcNegateProcessor;
    case 7:
        return new ZQuickCalcNaturalLogProcessor;
    case 9:
        return new ZStressStrainForceCalProcessor;
    case 10:
        return new ZStressStrainPositionCalProcessor;
    default:
        return nullptr;
    }
}

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Force calibration of the stress-strain apparatus: five times the values read. Values that are not usable
// pass unchanged. Stateless: any thread.
class ZStressStrainForceCalProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 9; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

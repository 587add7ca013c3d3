#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Position calibration of the stress-strain apparatus: the values read divided by two pi. Values that are not
// usable pass unchanged. Stateless: any thread.
class ZStressStrainPositionCalProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 10; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

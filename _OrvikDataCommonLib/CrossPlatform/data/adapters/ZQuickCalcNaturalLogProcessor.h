#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Natural logarithm of the values read; writes take the exponential. Values that are not usable pass
// unchanged. Stateless: any thread.
class ZQuickCalcNaturalLogProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 7; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

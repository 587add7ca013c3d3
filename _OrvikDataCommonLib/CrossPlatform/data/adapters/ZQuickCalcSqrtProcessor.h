#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Square root of the values read; writes square and mark negative ones. Values that are not usable pass
// unchanged. Stateless: any thread.
class ZQuickCalcSqrtProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 3; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Reciprocal of the values, both ways. Values that are not usable pass unchanged. Stateless: any thread.
class ZQuickCalcInverseProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 4; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Reciprocal of the square of the values read; writes undo it. Values that are not usable pass unchanged.
// Stateless: any thread.
class ZQuickCalcInverseSqProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 5; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

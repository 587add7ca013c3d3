#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Squares the values read; writes take the square root. Values that are not usable pass unchanged. Stateless:
// any thread.
class ZQuickCalcSquaredProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 1; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

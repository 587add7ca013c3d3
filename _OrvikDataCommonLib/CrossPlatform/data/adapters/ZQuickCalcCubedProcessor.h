#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

// Cubes the values read; writes take the cube root, keeping the sign. Values that are not usable pass
// unchanged. Stateless: any thread.
class ZQuickCalcCubedProcessor : public ZQuickCalcProcessor
{
public:
    int32_t GetType() override { return 2; }
    uint32_t Apply(ZDataValue& value) override;
    uint32_t ApplyInverse(ZDataValue& value) override;
};

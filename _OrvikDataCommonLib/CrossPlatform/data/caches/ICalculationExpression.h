#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

namespace ZCalculationSupport {
// The evaluated formula bound to a calculated source, as far as stored columns need it. The calculator
// implements it; called on the thread that owns the calculation.
class ICalculationExpression
{
public:
    virtual ~ICalculationExpression() = default;
    // Evaluates with x as the independent value; non-zero when the result could be computed.
    virtual int32_t EvaluateAt(ZDataValue x, ZDataValue* result) = 0;
};
} // namespace ZCalculationSupport

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"

namespace ZData {
// A single value that a formula gives, such as a statistic over a run. Main thread only.
class IImmediateCalculation : public ISingleValueDataSource, public ICommonCalculationSource
{
public:
    ~IImmediateCalculation() override = default;

    ZEvent<IImmediateCalculation&, ZNullTypelist> ImmediateExpressionSet;
};
} // namespace ZData

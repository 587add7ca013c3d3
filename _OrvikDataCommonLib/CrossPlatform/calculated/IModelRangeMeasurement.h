#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <cstdint>

namespace ZData {
// A measurement whose one data set holds the points of a range that a formula states. Main thread only.
class IModelRangeMeasurement : public IDataMeasurement, public ICommonCalculationSource
{
public:
    ~IModelRangeMeasurement() override = default;

    // steps + 1 points from begin to end.
    virtual void SetRangeBySteps(double begin, double end, uint32_t steps) = 0;
    virtual void SetRangeByIncrement(double begin, double end, double increment) = 0;
    virtual void SetRangeBounds(double begin, double end) = 0;
    // Reads the range from the bound expression and regenerates the points.
    virtual void UpdateRangeFromExpression() = 0;

    ZEvent<IModelRangeMeasurement&, ZNullTypelist> ModelRangeExpressionSet;
};
} // namespace ZData

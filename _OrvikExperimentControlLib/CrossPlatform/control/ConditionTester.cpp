/*
 * Supplies the tolerant comparison and the reading of values that the condition tests share.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

#include "framework/core/numeric/NumericTolerance.h"

#include <cmath>

int ConditionTester::Compare(double a, double b)
{
    static const double tolerance = std::ldexp(1.0, -52);
    return CompareWithTolerance(a, b, tolerance);
}

double ConditionTester::AsDouble(const ZDataValue& value)
{
    // A NaN makes Compare return 1.
    if (value.IsImaginary())
        return std::nan("");
    return value.IsUnset() ? 0.0 : value.GetValue();
}

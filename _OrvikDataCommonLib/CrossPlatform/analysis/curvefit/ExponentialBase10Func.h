/*
 * Declares the base-ten exponential model, with a fixed kind code and parameter count.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·10^(p2·x).
class ExponentialBase10Func : public ZData::IDataCurveFitFunction
{
public:
    // Evaluate answers NaN for a shorter list and ignores any further records.
    static constexpr int ParameterCount = 3;

    int GetType() const override { return ExponentialBase10; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

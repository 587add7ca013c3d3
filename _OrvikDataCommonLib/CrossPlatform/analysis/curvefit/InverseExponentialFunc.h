/*
 * Declares a four-parameter model that LinearModelFit can query by kind and size.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·(1 − e^(−p2·(x − p3))).
class InverseExponentialFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 4;

    // For this kind the linear fit accepts only p0 and p1 as free.
    int GetType() const override { return InverseExponential; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = e^(−(x − p0)²/(2·p2²))/(√(2π)·p2) + p1: centre p0, offset p1, width p2.
class GausianNormalizedFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 3;

    int GetType() const override { return GaussianNormalized; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

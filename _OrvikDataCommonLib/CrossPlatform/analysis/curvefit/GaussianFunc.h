#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0·e^(−(x − p1)²/(2·p2²)) + p3: height p0, centre p1, width p2, offset p3.
class GaussianFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 4;

    int GetType() const override { return Gaussian; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

/*
 * Declares the exponential model with a free base and a shift in x.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·p4^(p2·(x − p3)).
class ExponentialFunc : public ZData::IDataCurveFitFunction
{
public:
    // Base and rate trade off: p4 = 100 with p2 = 1 draws the same curve as p4 = 10 with p2 = 2.
    static constexpr int ParameterCount = 5;

    int GetType() const override { return Exponential; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

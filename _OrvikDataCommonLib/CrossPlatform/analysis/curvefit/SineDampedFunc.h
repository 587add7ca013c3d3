#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0·e^(−p1·x)·sin(p2·x + p3) + p4: amplitude p0, damping rate p1, angular frequency p2,
// phase p3, offset p4.
class SineDampedFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 5;

    int GetType() const override { return SineDamped; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

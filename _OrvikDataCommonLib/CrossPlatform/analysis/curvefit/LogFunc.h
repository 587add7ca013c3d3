#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·ln(p2·(x − p3))/ln(p4), a logarithm to the base p4.
class LogFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 5;

    int GetType() const override { return Log; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

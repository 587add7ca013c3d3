#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·cos²(p2·x + p3): offset p0, amplitude p1, angular frequency p2, phase p3.
class CosineSquaredFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 4;

    int GetType() const override { return CosineSquared; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

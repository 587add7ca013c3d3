/*
 * Declares a four-parameter power model whose shift and exponent are parameters too, so it is not
 * linear while those are free.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·(x − p2)^p3.
class PowerFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 4;

    int GetType() const override { return Power; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

/*
 * Declares a three-parameter reciprocal model with a pole at p2.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1/(x − p2).
class InverseFunc : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 3;

    // LinearModelFit declines this kind if p2 is free, since it sits in the denominator.
    int GetType() const override { return Inverse; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

/*
 * Declares the base-10 logarithm model with a fixed count of four parameters, which Evaluate
 * checks the list against before indexing it.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0·log10(p1·(x − p2)) + p3.
class LogBase10Func : public ZData::IDataCurveFitFunction
{
public:
    static constexpr int ParameterCount = 4;

    int GetType() const override { return LogBase10; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return ParameterCount; }
};

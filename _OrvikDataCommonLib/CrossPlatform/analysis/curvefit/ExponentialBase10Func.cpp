/*
 * Evaluates an offset plus a scaled power of ten, taking its parameters by position.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialBase10Func.h"

#include <cmath>
#include <limits>

double ExponentialBase10Func::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // At x = 0 this is p0 + p1.
    return p[0].mValue + p[1].mValue * std::pow(10.0, p[2].mValue * x);
}

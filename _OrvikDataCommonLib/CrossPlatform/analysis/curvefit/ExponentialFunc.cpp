/*
 * Evaluates an exponential whose base is itself a parameter.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialFunc.h"

#include <cmath>
#include <limits>

double ExponentialFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // A negative base gives NaN where the exponent is not whole.
    return p[0].mValue + p[1].mValue * std::pow(p[4].mValue, (x - p[3].mValue) * p[2].mValue);
}

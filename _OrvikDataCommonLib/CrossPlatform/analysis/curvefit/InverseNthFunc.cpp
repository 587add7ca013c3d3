/*
 * Computes a reciprocal with an adjustable exponent.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseNthFunc.h"

#include <cmath>
#include <limits>

double InverseNthFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // A negative base needs a whole exponent: −4 to the power 0.5 gives NaN.
    return p[0].mValue + p[1].mValue / std::pow(x - p[2].mValue, p[3].mValue);
}

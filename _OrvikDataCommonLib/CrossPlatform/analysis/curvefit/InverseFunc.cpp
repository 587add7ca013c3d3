/*
 * Computes an offset reciprocal of x, giving NaN for a short parameter list.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseFunc.h"

#include <cmath>
#include <limits>

double InverseFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // As x nears p2 the quotient grows without bound.
    return p[0].mValue + p[1].mValue / (x - p[2].mValue);
}

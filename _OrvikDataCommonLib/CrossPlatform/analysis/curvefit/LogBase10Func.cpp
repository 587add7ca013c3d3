/*
 * Computes a scaled and shifted base-10 logarithm, giving NaN for a short parameter list or a
 * negative logarithm argument.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogBase10Func.h"

#include <cmath>
#include <limits>

double LogBase10Func::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    return p[0].mValue * std::log10(p[1].mValue * (x - p[2].mValue)) + p[3].mValue;
}

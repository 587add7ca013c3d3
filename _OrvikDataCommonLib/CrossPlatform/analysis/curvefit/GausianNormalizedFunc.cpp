/*
 * Evaluates a bell curve of unit area, for a positive width, above an offset.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/GausianNormalizedFunc.h"

#include <cmath>
#include <limits>

double GausianNormalizedFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // The divisor keeps the sign of p2, so a negative width turns the bell over.
    return std::exp(-std::pow(x - p[0].mValue, 2.0) / (2.0 * std::pow(p[2].mValue, 2.0)))
        / (std::sqrt(2.0 * M_PI) * p[2].mValue)
        + p[1].mValue;
}

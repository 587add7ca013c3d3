/*
 * Computes a constant plus a saturating exponential, giving NaN when parameters are missing.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseExponentialFunc.h"

#include <cmath>
#include <limits>

double InverseExponentialFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // At x = p3 the bracket is 0, leaving p0.
    return p[0].mValue + p[1].mValue * (1.0 - std::exp(-p[2].mValue * (x - p[3].mValue)));
}

/*
 * Evaluates a bell curve of free height above an offset.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/GaussianFunc.h"

#include <cmath>
#include <limits>

double GaussianFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // The width enters squared, so its sign has no effect; at x = p1 + p2 the bell stands at about
    // 0.607·p0.
    return p[0].mValue * std::exp(-std::pow(x - p[1].mValue, 2.0) / (2.0 * std::pow(p[2].mValue, 2.0)))
        + p[3].mValue;
}

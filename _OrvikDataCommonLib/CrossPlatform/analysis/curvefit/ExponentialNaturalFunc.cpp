/*
 * Evaluates an offset plus a natural exponential.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialNaturalFunc.h"

#include <cmath>
#include <limits>

double ExponentialNaturalFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    // The rate is negated here, so a positive p2 decays towards p0 as x grows.
    return p[0].mValue + p[1].mValue * std::exp(-p[2].mValue * x);
}

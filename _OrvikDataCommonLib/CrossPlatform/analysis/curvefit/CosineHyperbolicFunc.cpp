/*
 * Evaluates a hyperbolic cosine series through the shared series code, passing cosh as a plain
 * function of one double; the term count is bounded when set, not when evaluating.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CosineHyperbolicFunc.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitSeries.h"

#include <cmath>

namespace {
double CosineHyperbolicFuncWave(double phase)
{
    return std::cosh(phase);
}
} // namespace

double CosineHyperbolicFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    return CurveFitSeries::Evaluate(x, p, mTermCount, &CosineHyperbolicFuncWave);
}

void CosineHyperbolicFunc::SetTermCount(int count)
{
    mTermCount = CurveFitSeries::BoundedTermCount("CosineHyperbolicFunc", count, MaxTermCount);
}

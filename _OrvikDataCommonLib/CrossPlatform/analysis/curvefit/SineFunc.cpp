/*
 * Passes the sine wave to the series evaluation shared through CurveFitSeries, for mTermCount
 * terms.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/SineFunc.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitSeries.h"

#include <cmath>

namespace {
// std::sin is overloaded, so this wrapper gives one plain function to point to.
double SineFuncWave(double phase)
{
    return std::sin(phase);
}
} // namespace

double SineFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    return CurveFitSeries::Evaluate(x, p, mTermCount, &SineFuncWave);
}

void SineFunc::SetTermCount(int count)
{
    mTermCount = CurveFitSeries::BoundedTermCount("SineFunc", count, MaxTermCount);
}

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/PolynomialFunc.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitSeries.h"

#include <cmath>
#include <limits>

double PolynomialFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < mTermCount)
        return std::numeric_limits<double>::quiet_NaN();
    if (mTermCount == 0)
        return 0.0;
    // The constant term is p0 whatever x is, NaN and infinities included.
    double y = p[0].mValue;
    // x and x * x are what pow gives for 1 and 2, without its cost at every point of every pass.
    for (int k = 1; k < mTermCount; ++k)
        y += p[k].mValue * (k == 1 ? x : k == 2 ? x * x : std::pow(x, k));
    return y;
}

void PolynomialFunc::SetTermCount(int count)
{
    mTermCount = CurveFitSeries::BoundedTermCount("PolynomialFunc", count, MaxTermCount);
}

/*
 * Bounds term counts and sums the terms for series models, which supply only their wave function.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitSeries.h"

#include <QDebug>

#include <limits>

namespace CurveFitSeries {

int BoundedTermCount(const char* kind, int count, int maximum)
{
    if (count >= 0 && count <= maximum)
        return count;
    const int bounded = count < 0 ? 0 : maximum;
    qWarning("%s::SetTermCount: %d terms are outside 0 to %d; the function keeps %d", kind, count, maximum,
        bounded);
    return bounded;
}

double Evaluate(double x, const QVector<ZCurveFitParameter>& p, int terms, double (*wave)(double))
{
    // Three terms need 10 parameters; a shorter list must not reach the loop.
    if (p.size() < 3 * terms + 1)
        return std::numeric_limits<double>::quiet_NaN();
    double y = p[0].mValue;
    // Each term takes three entries after the constant: for k = 2 these are p[4], p[5] and p[6].
    for (int k = 1; k <= terms; ++k)
        y += p[3 * k - 2].mValue * wave(p[3 * k - 1].mValue * x + p[3 * k].mValue);
    return y;
}

} // namespace CurveFitSeries

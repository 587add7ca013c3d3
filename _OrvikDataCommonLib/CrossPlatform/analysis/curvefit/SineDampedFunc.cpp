/*
 * Evaluates a decaying sine about an offset; a negative p1 makes the envelope grow with x instead
 * of decay.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/SineDampedFunc.h"

#include <cmath>
#include <limits>

double SineDampedFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    return p[0].mValue * std::exp(-p[1].mValue * x) * std::sin(p[2].mValue * x + p[3].mValue) + p[4].mValue;
}

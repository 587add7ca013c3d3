/*
 * Evaluates a logarithm to a base taken from the parameters as a quotient of natural logarithms;
 * base 1 divides by zero.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogFunc.h"

#include <cmath>
#include <limits>

double LogFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    return std::log((x - p[3].mValue) * p[2].mValue) * p[1].mValue / std::log(p[4].mValue) + p[0].mValue;
}

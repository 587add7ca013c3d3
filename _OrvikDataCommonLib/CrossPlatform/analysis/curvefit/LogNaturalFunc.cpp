/*
 * Evaluates the four-parameter natural logarithm; a list that is too short or a negative logarithm
 * argument gives NaN.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogNaturalFunc.h"

#include <cmath>
#include <limits>

double LogNaturalFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    return p[0].mValue * std::log(p[1].mValue * (x - p[2].mValue)) + p[3].mValue;
}

/*
 * Computes a squared cosine curve from four parameters, giving NaN instead of reading past a
 * shorter list.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CosineSquaredFunc.h"

#include <cmath>
#include <limits>

double CosineSquaredFunc::Evaluate(double x, const QVector<ZCurveFitParameter>& p) const
{
    if (p.size() < ParameterCount)
        return std::numeric_limits<double>::quiet_NaN();
    return std::pow(std::cos(p[2].mValue * x + p[3].mValue), 2.0) * p[1].mValue + p[0].mValue;
}

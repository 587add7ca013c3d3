#pragma once

#include <vector>

namespace ZCalculationSupport {
// A fit function the user typed, as the curve fits hold it: its parameter count and its value at x for
// a trial parameter vector. The calculator implements it; one thread evaluates an instance at a time.
class IUserCurveFitExpression
{
public:
    virtual ~IUserCurveFitExpression() = default;

    virtual int GetParameterCount(bool includeIndependent) = 0;
    // True when y received a valid value.
    virtual bool EvaluateExpression(double x, const std::vector<double>& parameters, double& y) = 0;
};
}

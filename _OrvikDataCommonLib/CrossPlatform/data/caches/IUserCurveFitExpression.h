#pragma once

#include <vector>

namespace ZCalculationSupport {
// A fit function the user typed, as the curve fits hold it: its parameter count and its value at x for
// a trial parameter vector. The calculator implements it; one thread evaluates an instance at a time.
class IUserCurveFitExpression
{
public:
    // One term of a formula linear in its free parameters: the parameter at mParameter in the list
    // (−1 for a term free of the free parameters) times mFactor·x^mPower, or times some other function
    // of x alone where mPower is −1.
    struct LinearTerm
    {
        int mParameter = -1;
        int mPower = -1;
        double mFactor = 1.0;
    };

    virtual ~IUserCurveFitExpression() = default;

    virtual int GetParameterCount(bool includeIndependent) = 0;
    // True when y received a valid value.
    virtual bool EvaluateExpression(double x, const std::vector<double>& parameters, double& y) = 0;
    // Whether the formula, as written, is a sum of terms each a free parameter times an expression free
    // of the free parameters, or such an expression alone; the terms when it is. A locked parameter
    // counts as the number it holds (values, by position; free, which positions the fit varies).
    virtual bool GetLinearTerms(
        const std::vector<double>& values, const std::vector<bool>& free, std::vector<LinearTerm>& terms)
    {
        (void)values;
        (void)free;
        terms.clear();
        return false;
    }
};
}

#pragma once

namespace ZCalculationSupport {
class IUserCurveFitExpression;

// Where the curve fits get their user fit functions; the calculation manager implements it and owns
// the functions it makes. Main thread only.
class IUserCurveFitExpressionService
{
public:
    virtual ~IUserCurveFitExpressionService() = default;

    virtual IUserCurveFitExpression* CreateUserCurveFitExpression() = 0;
    // Null and unknown functions are ignored.
    virtual void DeleteUserCurveFitExpression(IUserCurveFitExpression* expression) = 0;
};
}

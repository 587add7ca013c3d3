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
    // A new expression of the same formula and independent variable as one this service made, for a
    // fit's thread to evaluate on its own; null where none can be made alike (as by default).
    virtual IUserCurveFitExpression* CopyUserCurveFitExpression(IUserCurveFitExpression* source)
    {
        (void)source;
        return nullptr;
    }
    // Null and unknown functions are ignored.
    virtual void DeleteUserCurveFitExpression(IUserCurveFitExpression* expression) = 0;
};
}
